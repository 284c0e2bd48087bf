// The picture boxes of the arrangement window.
#include "composer/arrangement/row_picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace songloom {

// Shows an image kept at the widget's size: drawing code fetches it through Image, which fits it
// first, and a paint event copies just the exposed part. The opaque attribute tells Qt that
// painting covers the whole area.
RowPicture::RowPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RowPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

QImage& RowPicture::Image() {
  Fit();
  return image_;
}

void RowPicture::resizeEvent(QResizeEvent*) {
  Fit();
}

void RowPicture::Fit() {
  // A side of at least 1 pixel keeps the fitted image from being null, so a QPainter can open on
  // it.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (image_.size() == wanted) return;
  QImage next(wanted, QImage::Format_RGB32);
  next.fill(Qt::white);
  if (!image_.isNull()) {
    QPainter painter(&next);
    painter.drawImage(0, 0, image_);
  }
  image_ = next;
}

}  // namespace songloom
