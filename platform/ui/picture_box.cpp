// A picture box and the drawing routines on its image.
#include "platform/ui/picture_box.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/mouse_args.h"
#include "platform/ui/painter_canvas.h"

namespace platform::ui {

// Keeps the box's drawing in Image and shows it through paintEvent. The drawing methods get the
// image from Surface(), which first brings it to the widget's size, pass it to RasterBox,
// RasterLine or a PainterCanvas, and call update() so that the change appears at the next paint.
// Mouse events go through MouseArgsOf and leave as signals. Colours stay in blue-green-red order
// until they are written, when RgbOf makes them opaque Qt values.
uint32_t RgbOf(BgrColor color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

BgrColor BgrOf(uint32_t rgb) {
  // The alpha byte is dropped: 0xFF112233 becomes 0x00332211.
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

PictureBox::PictureBox(QWidget* parent, BgrColor back_color)
    : QWidget(parent), back_color_(back_color) {
  // Qt then skips erasing the background before a paint, which holds only because paintEvent fills
  // the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends moves only while a button is held.
  setMouseTracking(true);
  Image = QImage(1, 1, QImage::Format_RGB32);
  Image.fill(RgbOf(back_color_));
}

void PictureBox::SetBackColor(BgrColor color) {
  back_color_ = color;
  Cls();
}

void PictureBox::Cls() {
  Surface().fill(RgbOf(back_color_));
  update();
}

QImage& PictureBox::Surface() {
  // A box of zero width or height keeps its old drawing, since an image of that size would be
  // null. Shrinking crops the drawing, and the part cut off does not come back when the box grows
  // again.
  if (Image.size() != size() && width() > 0 && height() > 0) {
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(RgbOf(back_color_));
    QPainter painter(&grown);
    painter.drawImage(0, 0, Image);
    painter.end();
    Image = grown;
  }
  return Image;
}

void PictureBox::FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color) {
  RasterBox(Surface(), x1, y1, x2, y2, color);
  update();
}

void PictureBox::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color) {
  RasterLine(Surface(), x1, y1, x2, y2, color);
  update();
}

void PictureBox::SetPoint(int32_t x, int32_t y, BgrColor color) {
  RasterBox(Surface(), x, y, x, y, color);
  update();
}

void PictureBox::DrawPicture(const QImage& picture, int x, int y, int width) {
  PainterCanvas(Surface()).DrawPicture(picture, x, y, width);
  update();
}

void PictureBox::PrintText(int x, int y, const QString& text, BgrColor color) {
  PainterCanvas(Surface()).PrintText(x, y, text, font(), color);
  update();
}

int PictureBox::TextHeight(const QString&) const {
  return QFontMetrics(font()).height();
}

QRgb PictureBox::Point(int x, int y) const {
  return Image.valid(x, y) ? Image.pixel(x, y) : RgbOf(back_color_);
}

void PictureBox::SetPicture(const QImage& picture) {
  // On a visible box this can run resizeEvent at once, so Resized may go out while Image still
  // holds the old drawing.
  resize(picture.size());
  Image = picture.convertToFormat(QImage::Format_RGB32);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(RgbOf(back_color_)));
  painter.drawImage(0, 0, Image);
}

void PictureBox::resizeEvent(QResizeEvent*) {
  Surface();
  emit Resized();
}

// Mouse events arrive accepted, and QWidget's own handler, which would ignore them and so pass
// them to the parent, is not called.
void PictureBox::mousePressEvent(QMouseEvent* event) {
  const MouseArgs args = MouseArgsOf(*event);
  emit MouseDown(args.Button, args.Shift, args.X, args.Y);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const MouseArgs args = MouseArgsOf(*event);
  emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const MouseArgs args = MouseArgsOf(*event);
  emit MouseUp(args.Button, args.Shift, args.X, args.Y);
}

void RasterLine(QImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color) {
  if (x1 == x2 && y1 == y2) return;
  if (y1 == y2) {
    // Stops one pixel short of x2 in either direction: 2 to 5 covers 2, 3, 4, and 5 to 2 covers 5,
    // 4, 3.
    const int32_t last = x2 > x1 ? x2 - 1 : x2 + 1;
    RasterBox(image, std::min(x1, last), y1, std::max(x1, last), y1, color);
  } else if (x1 == x2) {
    const int32_t last = y2 > y1 ? y2 - 1 : y2 + 1;
    RasterBox(image, x1, std::min(y1, last), x1, std::max(y1, last), color);
  } else {
    const int32_t dx = x2 - x1;
    const int32_t dy = y2 - y1;
    // One pixel per step on the longer axis leaves no gaps. From (0, 0) to (4, 2) there are 4
    // steps, giving (0, 0), (1, 1), (2, 1), (3, 2), as lround takes halves away from zero.
    const int32_t steps = std::max(std::abs(dx), std::abs(dy));
    const QRgb rgb = RgbOf(color);
    for (int32_t s = 0; s < steps; ++s) {
      const int32_t x = x1 + static_cast<int32_t>(std::lround(static_cast<double>(dx) * s / steps));
      const int32_t y = y1 + static_cast<int32_t>(std::lround(static_cast<double>(dy) * s / steps));
      if (image.valid(x, y)) image.setPixel(x, y, rgb);
    }
  }
}

void RasterBox(QImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color) {
  const int32_t left = std::max(0, std::min(x1, x2));
  const int32_t right = std::min(image.width() - 1, std::max(x1, x2));
  const int32_t top = std::max(0, std::min(y1, y2));
  const int32_t bottom = std::min(image.height() - 1, std::max(y1, y2));
  // A box wholly beside the image, such as columns 12 to 15 of a width of 10, gives left 12 and
  // right 9, which would hand std::fill a reversed range. Rows need no such test because the loop
  // simply does not run.
  if (left > right) return;
  const QRgb rgb = RgbOf(color);
  for (int32_t y = top; y <= bottom; ++y) {
    // The cast needs an image of 32 bits per pixel, as Surface() and SetPicture make.
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + left, row + right + 1, rgb);
  }
}

}  // namespace platform::ui
