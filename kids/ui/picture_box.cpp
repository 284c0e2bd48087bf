// The picture box over its kept image, drawn through the platform's painter canvas.
#include "kids/ui/picture_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/ui/painter_canvas.h"

namespace totloom {

using platform::ui::PainterCanvas;

namespace {

// Red goes into the lowest byte and blue into the third: pure red gives 255, pure blue 16711680.
// Alpha is dropped.
platform::BgrColor ToBgr(QColor color) {
  return static_cast<platform::BgrColor>(color.red() | color.green() << 8 | color.blue() << 16);
}

}  // namespace

PictureBox::PictureBox(QWidget* parent, QColor back_color)
    : QWidget(parent), back_color_(back_color), image_(1, 1, QImage::Format_RGB32) {
  image_.fill(back_color_);
  // Qt then no longer clears the background, so paintEvent must cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends moves only while a button is held, and hovering would go unnoticed.
  setMouseTracking(true);
}

void PictureBox::Clear() {
  FitImage();
  image_.fill(back_color_);
  update();
}

void PictureBox::DrawPicture(const QImage& picture, int x, int y, int width) {
  FitImage();
  PainterCanvas(image_).DrawPicture(picture, x, y, width);
  update();
}

void PictureBox::FillBox(int x1, int y1, int x2, int y2, QColor color) {
  FitImage();
  // The canvas's box ends before its second corner: one more pixel each way holds both.
  PainterCanvas(image_).FillBox(float(std::min(x1, x2)), float(std::min(y1, y2)),
                                float(std::max(x1, x2) + 1), float(std::max(y1, y2) + 1),
                                ToBgr(color));
  update();
}

void PictureBox::DrawLine(int x1, int y1, int x2, int y2, QColor color) {
  // With the end point left out, a line of no length has no pixels. A slanted line matches neither
  // case below and draws nothing.
  if (x1 == x2 && y1 == y2) return;
  // Drawn towards the end point, which stays out.
  if (y1 == y2) {
    // Whichever way it runs, the end pixel is cut off: from 2 to 5 fills 2 to 4, from 5 to 2 fills
    // 3 to 5.
    FillBox(x2 > x1 ? x1 : x2 + 1, y1, x2 > x1 ? x2 - 1 : x1, y1, color);
  } else if (x1 == x2) {
    FillBox(x1, y2 > y1 ? y1 : y2 + 1, x1, y2 > y1 ? y2 - 1 : y1, color);
  }
}

void PictureBox::PrintText(int x, int y, const QString& text, QColor color) {
  FitImage();
  PainterCanvas(image_).PrintText(x, y, text, font(), ToBgr(color));
  update();
}

int PictureBox::TextHeight(const QString&) const {
  return QFontMetrics(font()).height();
}

QRgb PictureBox::Point(int x, int y) const {
  if (!image_.valid(x, y)) return back_color_.rgb();
  return image_.pixel(x, y);
}

void PictureBox::PSet(int x, int y, QColor color) {
  // Fitting first lets a pixel in a newly grown part of the widget count as inside.
  FitImage();
  if (!image_.valid(x, y)) return;
  image_.setPixel(x, y, color.rgb());
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), back_color_);
  painter.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
  FitImage();
}

void PictureBox::FitImage() {
  // A widget with no area still gets one pixel, as a painter cannot draw on a null image.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (wanted.width() <= image_.width() && wanted.height() <= image_.height()) return;
  // Takes the larger of old and new in each direction, so nothing drawn is lost: an image of 100 x
  // 50 in a widget of 60 x 80 becomes 100 x 80.
  QImage grown(wanted.expandedTo(image_.size()), QImage::Format_RGB32);
  grown.fill(back_color_);
  // The temporary painter ends with this statement, so it has let go of the new image before that
  // is assigned.
  QPainter(&grown).drawImage(0, 0, image_);
  image_ = grown;
}

}  // namespace totloom
