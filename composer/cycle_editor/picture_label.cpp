// A label or small picture of the editor that reports a click and the pointer over it.
#include "composer/cycle_editor/picture_label.h"

#include <QMouseEvent>

namespace songloom {

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
  setMouseTracking(true);
}

void PictureLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Click();
  }
}

void PictureLabel::mouseMoveEvent(QMouseEvent*) {
  emit MouseMove();
}

}  // namespace songloom
