// The effect boxes' drawing pictures.
#include "composer/effects/effect_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace songloom {

// Draws into a stored image that paintEvent copies to the screen, so a drawing survives repaints.
// Clear must run before the first drawing and after a change of size, since it alone creates the
// image; until then the drawing calls clip everything away. Each drawing call only queues a
// repaint, so several can be shown in one.
EffectPicture::EffectPicture(QWidget* parent, QColor back) : QWidget(parent), back_(back) {
  setMouseTracking(true);
}

void EffectPicture::Clear() {
  if (Image.size() != size()) Image = QImage(size(), QImage::Format_RGB32);
  Image.fill(back_);
  update();
}

void EffectPicture::FillBox(int x1, int y1, int x2, int y2, QColor colour) {
  // The corners may come in either order, and clipping keeps the direct writes inside the image:
  // (5,2) to (3,4) fills columns 3 to 5 of rows 2 to 4.
  const QRect box =
      QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
          .intersected(Image.rect());
  const QRgb pixel = colour.rgb();
  for (int y = box.top(); y <= box.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
    std::fill(line + box.left(), line + box.right() + 1, pixel);
  }
  update();
}

void EffectPicture::SetPoint(int x, int y, QColor colour) {
  if (Image.valid(x, y)) Image.setPixelColor(x, y, colour);
  update();
}

void EffectPicture::DrawLine(int x1, int y1, int x2, int y2, QColor colour) {
  // Steps along the longer axis from the start, leaving out the end point.
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  // Equal end points give no steps, so nothing is drawn and nothing is divided by zero. From (0,0)
  // to (4,2) the pixels are (0,0), (1,1), (2,1) and (3,2).
  for (int s = 0; s < steps; ++s) {
    const int x = x1 + static_cast<int>(std::lround(static_cast<double>(dx) * s / steps));
    const int y = y1 + static_cast<int>(std::lround(static_cast<double>(dy) * s / steps));
    if (Image.valid(x, y)) Image.setPixelColor(x, y, colour);
  }
  update();
}

void EffectPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Image);
}

void EffectPicture::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(MouseArgsOf(*event));
}

void EffectPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  emit MouseDown(MouseArgsOf(*event));
}

void EffectPicture::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(MouseArgsOf(*event));
}

void EffectPicture::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(MouseArgsOf(*event));
}

}  // namespace songloom
