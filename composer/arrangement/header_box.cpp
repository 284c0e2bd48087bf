// Composing a track's header box.
#include "composer/arrangement/header_box.h"

#include <QPainter>
#include <string>

#include "composer/arrangement/sprites.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// Builds a track's header box by painting in layers on one image: grey, background, the two
// labels, the active ball and the kind icon, then the gauges with their pointers. Sprites are
// picked by slot number, and the same slot indexes both the picture and its mask. A folded box
// stops before the gauges, which lie below its 28 rows.
constexpr int kNumberSlot = 4;
constexpr int kNameSlot = 5;
constexpr int kMutedSlot = 2;
constexpr int kActiveSlot = 3;
constexpr int kKindSlot0 = 20;
constexpr int kPanPointerSlot = 15;
constexpr int kLevelPointerSlot = 16;
const QColor kGaugeGrey(192, 192, 192);

void PutSlot(QImage& box, int slot, double x, double y, const HeaderSprites& sprites) {
  Sprite_Put(box, QPoint(static_cast<int>(RoundEven(x)), static_cast<int>(RoundEven(y))),
             sprites.Source[slot], sprites.Mask[slot]);
}

// The label slot's picture with the text centred across it (cut at both sides when wider) and
// its top at text_top, copied whole onto the box.
void PutLabel(QImage& box, int slot, QPoint at, const std::string& text, int text_top,
              const HeaderSprites& sprites) {
  // Painting detaches this copy from the shared sprite, so the caption never ends up in the sprite
  // itself.
  QImage label = sprites.Source[slot];
  if (label.isNull()) return;
  QPainter painter(&label);
  QFont font("Tahoma");
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString caption = QString::fromStdString(text);
  const int x = (label.width() - painter.fontMetrics().horizontalAdvance(caption)) / 2;
  painter.drawText(QPoint(x, text_top + painter.fontMetrics().ascent()), caption);
  painter.end();
  QPainter(&box).drawImage(at, label);
}

// A filled gauge rectangle, both corners included.
void Gauge(QImage& box, int x1, int y1, int x2, int y2) {
  QPainter(&box).fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), kGaugeGrey);
}

}  // namespace

void HeaderBox_PutKindIcon(QImage& Box, uint8_t Kind, bool Folded, const HeaderSprites& Sprites) {
  // Keeps the slot within 20 to 22, the last of the 23 sprites.
  if (Kind > TrackKind_StepCycle) return;
  PutSlot(Box, kKindSlot0 + Kind, 28, Folded ? 18 : 22, Sprites);
}

QImage HeaderBox_Compose(int32_t TrackNo, const TrackType& Track, bool Folded, const QImage& Back,
                         const HeaderSprites& Sprites) {
  QImage box(kHeaderBoxWidth, Folded ? 28 : 90, QImage::Format_RGB32);
  box.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter(&box).drawImage(0, 0, Back);
  PutLabel(box, kNumberSlot, QPoint(2, 2), std::to_string(TrackNo), 1, Sprites);
  PutLabel(box, kNameSlot, QPoint(26, 2), Track.Name, 2, Sprites);
  PutSlot(box, Track.Active != 0 ? kActiveSlot : kMutedSlot, 122, 2, Sprites);
  HeaderBox_PutKindIcon(box, Track.Kind, Folded, Sprites);
  if (Folded) return box;
  Gauge(box, 72, 67, 128, 82);
  // Side runs from -100 to 100 over 50 pixels: -100 puts the pointer at x 72, 0 at 97 and 100 at
  // 122. The gauge is filled first, or it would cover the pointer.
  PutSlot(box, kPanPointerSlot, 72 + 50.0 * (Track.Side + 100.0) / 200.0, 67, Sprites);
  Gauge(box, 136, 26, 150, 82);
  // Higher values sit higher up: volume 0 gives y 76, 100 gives 51 and 200 gives 26. The trim
  // gauge covers the same span with 0 to 100.
  PutSlot(box, kLevelPointerSlot, 136, 76 - 50.0 * Track.Volume / 200.0, Sprites);
  Gauge(box, 160, 26, 174, 82);
  PutSlot(box, kLevelPointerSlot, 160, 76 - 50.0 * Track.TrimHeight / 100.0, Sprites);
  return box;
}

}  // namespace songloom
