// The collection window's waveform display.
#include "composer/collection/wave_display.h"

#include <QPainter>

#include "platform/ui/painter_canvas.h"

namespace songloom {

WaveDisplayPic::WaveDisplayPic(QWidget* parent)
    : QWidget(parent), image_(1, 1, QImage::Format_RGB32) {
  // Qt no longer erases the widget before a paint, so paintEvent has to cover every pixel itself;
  // it does, because Image() matches the widget's size.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void WaveDisplayPic::SetBackColor(platform::BgrColor color) {
  back_color_ = color;
}

QImage& WaveDisplayPic::Image() {
  // At least 1 by 1: a QImage with a side of 0 is null and cannot be filled or drawn.
  const QSize size(std::max(width(), 1), std::max(height(), 1));
  if (image_.size() != size) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(platform::ui::ToQColor(back_color_));
  }
  return image_;
}

void WaveDisplayPic::Clear() {
  Image().fill(platform::ui::ToQColor(back_color_));
  update();
}

void WaveDisplayPic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Image());
}

}  // namespace songloom
