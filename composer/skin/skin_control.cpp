// The skinned controls' common surface.
#include "composer/skin/skin_control.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "composer/skin/image_process_frm.h"
#include "composer/skin/skin_color.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// Draws a widget whose outline follows its picture, and turns mouse input on it and on its watched
// child elements into one set of handler calls. UpdateShape derives the widget mask from the
// picture, mask colour, back style and element list, and paintEvent draws the same picture, so the
// code that changes one of these calls UpdateShape afterwards. Mouse events enter through
// eventFilter, installed by the constructor on the widget itself and by WatchElement on children,
// and leave through the virtual Element handlers.
struct PointerShape {
  int16_t Number;
  Qt::CursorShape Shape;
};

// The pointer numbers of the programs' list; 0 is the default pointer and 99 the custom one.
constexpr PointerShape kPointerShapes[] = {
    {.Number = 1, .Shape = Qt::ArrowCursor},    {.Number = 2, .Shape = Qt::CrossCursor},
    {.Number = 3, .Shape = Qt::IBeamCursor},    {.Number = 4, .Shape = Qt::ArrowCursor},
    {.Number = 5, .Shape = Qt::SizeAllCursor},  {.Number = 6, .Shape = Qt::SizeBDiagCursor},
    {.Number = 7, .Shape = Qt::SizeVerCursor},  {.Number = 8, .Shape = Qt::SizeFDiagCursor},
    {.Number = 9, .Shape = Qt::SizeHorCursor},  {.Number = 10, .Shape = Qt::UpArrowCursor},
    {.Number = 11, .Shape = Qt::WaitCursor},    {.Number = 12, .Shape = Qt::ForbiddenCursor},
    {.Number = 13, .Shape = Qt::BusyCursor},    {.Number = 14, .Shape = Qt::WhatsThisCursor},
    {.Number = 15, .Shape = Qt::SizeAllCursor},
};
constexpr int16_t kCustomPointer = 99;

// The pixels of a picture whose colour differs from transparent, as bands of rows that have the
// same runs of such pixels.
QRegion ShapeOf(const QImage& picture, QRgb transparent) {
  const QImage image = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
  // Alpha is forced to full on both sides of the comparison, so only red, green and blue decide a
  // match.
  const QRgb see_through = transparent | 0xFF000000u;
  std::vector<QRect> rects;
  std::vector<std::pair<int, int>> band_runs, runs;
  int band_top = 0;
  // Ends the current band above row bottom, adding one rectangle per run. With the run [1, 3) in
  // rows 0 and 1 and none in row 2, the call at row 2 adds the rectangle at (1, 0), 2 wide and 2
  // high.
  const auto close_band = [&](int bottom) {
    for (const auto& [left, right] : band_runs) {
      rects.emplace_back(left, band_top, right - left, bottom - band_top);
    }
  };
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    runs.clear();
    for (int x = 0; x < image.width();) {
      if ((line[x] | 0xFF000000u) == see_through) {
        ++x;
        continue;
      }
      const int left = x;
      while (x < image.width() && (line[x] | 0xFF000000u) != see_through) ++x;
      runs.emplace_back(left, x);
    }
    if (runs != band_runs) {
      close_band(y);
      band_runs.swap(runs);
      band_top = y;
    }
  }
  // The last band has no differing row below it to close it.
  close_band(image.height());
  QRegion shape;
  // setRects needs rectangles sorted by top, then left, without overlap; the scan order above
  // yields just that.
  shape.setRects(rects.data(), static_cast<int>(rects.size()));
  return shape;
}

}  // namespace

// Filtering its own events puts the surface on the same path as its child elements. The
// UpdateShape call here reaches only this class's OverArea, so a derived class's area joins the
// shape at a later UpdateShape.
SkinControl::SkinControl(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  installEventFilter(this);
  UpdateShape();
}

void SkinControl::SetMaskColor(uint32_t value) {
  mask_color_ = value;
  UpdateShape();
  Notify("MaskColor");
}

void SkinControl::SetBackStyle(int16_t value) {
  back_style_ = value;
  UpdateShape();
  update();
  Notify("BackStyle");
}

void SkinControl::SetBackColor(uint32_t value) {
  back_color_ = value;
  update();
  Notify("BackColor");
}

// This setter and SetMouseIcon both apply number and icon together, so they may be set in either
// order: 99 without an icon takes effect once the icon arrives.
void SkinControl::SetMousePointer(int16_t value) {
  mouse_pointer_ = value;
  ApplyPointer(this, mouse_pointer_, mouse_icon_);
  Notify("MousePointer");
}

void SkinControl::SetMouseIcon(const QPixmap& value) {
  mouse_icon_ = value;
  ApplyPointer(this, mouse_pointer_, mouse_icon_);
  Notify("MouseIcon");
}

void SkinControl::SetEnabled(bool value) {
  setEnabled(value);
  Notify("Enabled");
}

// Null also when the focus is on the surface itself or outside it.
QWidget* SkinControl::ActiveControl() const {
  QWidget* focus = QApplication::focusWidget();
  return focus && focus != this && isAncestorOf(focus) ? focus : nullptr;
}

void SkinControl::ApplyPointer(QWidget* element, int16_t number, const QPixmap& icon) {
  if (number == kCustomPointer && !icon.isNull()) {
    element->setCursor(QCursor(icon));
    return;
  }
  const auto it = std::find_if(std::begin(kPointerShapes), std::end(kPointerShapes),
                               [&](const PointerShape& p) { return p.Number == number; });
  // Numbers not in the table, among them 0 and a 99 whose icon is null, remove the element's own
  // cursor, so it shows its parent's.
  if (it == std::end(kPointerShapes)) {
    element->unsetCursor();
  } else {
    element->setCursor(it->Shape);
  }
}

Qt::Alignment SkinControl::CaptionAlignment(int16_t alignment) {
  static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  const bool known = alignment >= 0 && alignment <= 2;
  return (known ? kAlignments[alignment] : Qt::AlignLeft) | Qt::AlignTop;
}

void SkinControl::ShowPicture(const QImage& picture) {
  picture_ = picture;
  UpdateShape();
  update();
}

void SkinControl::ClearPicture() {
  ShowPicture(QImage());
}

void SkinControl::ShowStoredPicture(const std::string& key) {
  if (Trim(key).empty()) {
    ClearPicture();
  } else {
    // The lookup runs before ShowPicture, so if it throws, the old picture and shape stay.
    ShowPicture(ImageProcessFrm::Instance().VirtualImagelist.Item(key));
  }
}

QImage SkinControl::SizedPicture(std::string& name, double width, double height, std::string& key) {
  ImageProcessFrm& store = ImageProcessFrm::Instance();
  key = store.Get_PicturName(name, CLng(width), CLng(height));
  return store.VirtualImagelist.Item(key);
}

QFont SkinControl::HostFont() const {
  return parentWidget() ? parentWidget()->font() : QApplication::font();
}

uint32_t SkinControl::ReadColor(const PropertyBag& bag, const char* name, uint32_t default_value) {
  return bag.ReadProperty(QString::fromLatin1(name), default_value).toUInt();
}

void SkinControl::WriteColor(PropertyBag& bag, const char* name, uint32_t value,
                             uint32_t default_value) {
  bag.WriteProperty(QString::fromLatin1(name), value, default_value);
}

QFont SkinControl::ReadFont(const PropertyBag& bag, const char* name) const {
  return bag.ReadProperty(QString::fromLatin1(name), HostFont()).value<QFont>();
}

void SkinControl::WriteFont(PropertyBag& bag, const char* name, const QFont& font) const {
  bag.WriteProperty(QString::fromLatin1(name), font, HostFont());
}

void SkinControl::ReadMouseIcon(const PropertyBag& bag) {
  SetMouseIcon(bag.ReadProperty("MouseIcon", QVariant()).value<QPixmap>());
}

void SkinControl::WriteMouseIcon(PropertyBag& bag) const {
  // A null pixmap wrapped in a QVariant would still be a valid variant, unlike the default, so a
  // missing icon is passed as an invalid one.
  bag.WriteProperty("MouseIcon", mouse_icon_.isNull() ? QVariant() : QVariant(mouse_icon_),
                    QVariant());
}

// A system colour is resolved against the element's present palette and stored as a fixed colour;
// a later palette change needs a new call.
void SkinControl::ApplyColor(QWidget* element, QPalette::ColorRole role, uint32_t value) {
  QPalette palette = element->palette();
  palette.setColor(role, SkinColor(value, palette));
  element->setPalette(palette);
}

// The pointer is kept without ownership and is not removed again, so the element must live as long
// as this control. The shape takes the element in at the next UpdateShape.
void SkinControl::WatchElement(QWidget* element) {
  element->setMouseTracking(true);
  element->installEventFilter(this);
  elements_.push_back(element);
}

QRegion SkinControl::ElementArea(const QWidget* element) const {
  if (const auto* label = qobject_cast<const QLabel*>(element)) {
    if (label->text().isEmpty()) return {};
    const QRect text =
        label->fontMetrics().boundingRect(label->contentsRect(), label->alignment(), label->text());
    // The text box is clipped to the label and moved into the surface's coordinates, which holds
    // only for direct children. A label at (10, 4) with text at (0, 0), 30 by 12, adds (10, 4), 30
    // by 12.
    return QRegion(text.intersected(label->rect()).translated(label->pos()));
  }
  return QRegion(element->geometry());
}

void SkinControl::UpdateShape() {
  if (back_style_ == 1) {
    clearMask();
    return;
  }
  QRegion shape;
  if (!picture_.isNull()) {
    const QRgb transparent = SkinColor(mask_color_, palette()).rgb();
    shape = ShapeOf(picture_, transparent);
  }
  for (const QWidget* element : elements_) {
    // isVisibleTo also counts elements that would show once the host window does, so the shape is
    // right before the first show.
    if (element->isVisibleTo(this)) shape += ElementArea(element);
  }
  shape += OverArea();
  // An empty mask would mean no mask at all: a point outside the surface leaves it see-through.
  setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}

bool SkinControl::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick) {
    return QWidget::eventFilter(watched, event);
  }
  auto* element = static_cast<QWidget*>(watched);
  if (watched != this &&
      std::find(elements_.begin(), elements_.end(), element) == elements_.end()) {
    return QWidget::eventFilter(watched, event);
  }
  // A disabled control swallows the event, so it reaches neither the handlers nor the parent.
  if (!isEnabled()) return true;
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  const MouseArgs args = MouseArgsOf(mouse);
  switch (type) {
    case QEvent::MouseButtonPress:
      // The second press of a double click arrives flagged, followed by its double-click event.
      double_click_pressed_ = mouse.flags() & Qt::MouseEventCreatedDoubleClick;
      // The flagged press already reports the double click; the remembered flag keeps the event
      // that follows from reporting it twice.
      if (double_click_pressed_) {
        ElementDoubleClick(element, args);
      } else {
        ElementPress(element, args);
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (!double_click_pressed_) ElementDoubleClick(element, args);
      double_click_pressed_ = false;
      break;
    case QEvent::MouseMove:
      ElementMove(element, args);
      break;
    default:
      // Qt sends the release to the widget that took the press, even when the pointer has left it,
      // so the position is tested against the element's full rectangle, not its masked shape.
      ElementRelease(element, args, element->rect().contains(mouse.position().toPoint()));
      break;
  }
  return true;
}

// The picture is drawn unscaled at the origin because ShapeOf computes the mask in the picture's
// own pixel coordinates.
void SkinControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (back_style_ == 1) painter.fillRect(rect(), SkinColor(back_color_, palette()));
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
  PaintOver(painter);
}

}  // namespace songloom
