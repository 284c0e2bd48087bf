// Painting a play-position row.
#include "composer/arrangement/row_painter.h"

#include <algorithm>

#include "composer/arrangement/sprites.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// Paints a track's row straight into the pixels of a 32-bit image. Each position in view becomes a
// block with shading mirrored about its middle, a centre line, a black frame and an icon, placed
// by its tick offset times the zoom. The line helpers clip to the picture, so the painter can hand
// them coordinates far outside it.
constexpr int32_t kRowAreaTop = 2;
constexpr int32_t kBottomUnfolded = 83;
constexpr int32_t kBottomFolded = 21;
constexpr int32_t kLeastBlockWidth = 20;

// A horizontal run x1..x2 - 1 of row y, cut at the picture's edges.
void Run(QImage& row, int64_t x1, int64_t x2, int32_t y, QRgb colour) {
  if (y < 0 || y >= row.height()) return;
  const int64_t from = std::max<int64_t>(x1, 0);
  const int64_t to = std::min<int64_t>(x2, row.width());
  auto* line = reinterpret_cast<QRgb*>(row.scanLine(y));
  for (int64_t x = from; x < to; ++x) line[x] = colour;
}

// Unlike Run, which stops before x2, this includes both y1 and y2, so the frame's corners are
// closed.
void Column(QImage& row, int64_t x, int32_t y1, int32_t y2, QRgb colour) {
  if (x < 0 || x >= row.width()) return;
  for (int32_t y = std::max(y1, 0); y <= std::min(y2, row.height() - 1); ++y) {
    reinterpret_cast<QRgb*>(row.scanLine(y))[x] = colour;
  }
}

// A share of 1 keeps the channel at 255; a share of 0 darkens it by up to 25, scaled by f.
int Channel(double share, double f) {
  return static_cast<int>(RoundEven(255.0 - (1.0 - share) * 25.0 * f));
}

}  // namespace

QRgb FromBgr(BgrColor c) {
  return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
              static_cast<int>((c >> 16) & 0xFF));
}

// For Side within -100 to 100 the three shares add up to 1, and f falls from the block's edge
// towards its middle. Side -50 gives shares 0.5, 0 and 0.5, so with k 1 and Half 40.5 the colour
// is 243, 231, 243.
QRgb BlockShade(int32_t Side, int32_t k, double Half) {
  const double s = Side;
  const double left = s < 0 ? -s / 100 : 0;
  const double right = s > 0 ? s / 100 : 0;
  const double middle = s < 0 ? (s + 100) / 100 : s > 0 ? (100 - s) / 100 : 1;
  const double f = 1.0 - k / Half;
  return qRgb(Channel(left, f), Channel(right, f), Channel(middle, f));
}

void PaintTrackRow(QImage& row, const TrackType& track, const RowView& view, const RowIcon& icon) {
  row.fill(FromBgr(view.BackColor));
  const int64_t zoom = view.PixelsPerTick;
  const int64_t first = view.FirstTick;
  // The zoom is a divisor here, so PixelsPerTick must not be 0.
  const int64_t last =
      first +
      static_cast<int64_t>(RoundEven(static_cast<double>(row.width()) / static_cast<double>(zoom)));
  const int64_t length = std::max<int64_t>(track.LengthTicks, 1);
  // A block of 4 ticks at 2 pixels per tick would be 8 pixels wide; the lower limit draws it 20
  // wide.
  const int64_t width = std::max<int64_t>(length * zoom, kLeastBlockWidth);
  const int32_t h = view.Folded ? kBottomFolded : kBottomUnfolded;
  const double half = (h - kRowAreaTop) / 2.0;
  const int32_t middle_y = kRowAreaTop + static_cast<int32_t>(RoundEven(half));
  const QRgb centre = FromBgr(view.CenterLineColor);
  const QRgb black = qRgb(0, 0, 0);
  // The smaller of the stored count and the array's upper bound keeps the loop inside PlayPos.
  const int64_t count = std::min<int64_t>(track.PlayPosCount, track.PlayPos.Upper());
  for (int64_t p = 1; p <= count; ++p) {
    const int64_t pos = track.PlayPos[p].PosTicks;
    if (!(pos < last && pos + length > first)) continue;
    const int64_t x1 = (pos - first) * zoom;
    const int64_t x2 = x1 + width;
    const int32_t side = track.PlayPos[p].Side;
    // Unfolded, half is 40.5, so k runs from 1 to 40 and fills rows 3 to 42 from the top and 82 to
    // 43 from the bottom, with no gap between them.
    for (int32_t k = 1; k <= half; ++k) {
      const QRgb shade = BlockShade(side, k, half);
      Run(row, x1, x2, kRowAreaTop + k, shade);
      Run(row, x1, x2, h - k, shade);
    }
    Run(row, x1, x2, middle_y, centre);
    Run(row, x1, x2, kRowAreaTop, black);
    Run(row, x1, x2, h, black);
    // The right edge stands on x2, where a block starting at this one's end has its left edge.
    Column(row, x2, kRowAreaTop, h, black);
    Column(row, x1, kRowAreaTop, h, black);
    // Apart from skipping icons out of view, this test bounds x1 before it is narrowed to int for
    // the QPoint.
    if (x1 + 3 < row.width() && x1 + 3 > -icon.Sprite.width()) {
      Sprite_Put(row, QPoint(static_cast<int>(x1 + 3), 5), icon.Sprite, icon.Mask);
    }
  }
}

}  // namespace songloom
