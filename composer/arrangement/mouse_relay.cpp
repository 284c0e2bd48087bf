// Mouse events handed to a function.
#include "composer/arrangement/mouse_relay.h"

#include <QMouseEvent>
#include <QWidget>

namespace songloom {

namespace {

int16_t ButtonsOf(Qt::MouseButtons buttons) {
  int16_t value = 0;
  if (buttons & Qt::LeftButton) value |= 1;
  if (buttons & Qt::RightButton) value |= 2;
  if (buttons & Qt::MiddleButton) value |= 4;
  return value;
}

}  // namespace

MouseRelay::MouseRelay(QWidget* widget, std::function<void(const RelayedMouse&)> handler)
    : QObject(widget), handler_(std::move(handler)) {
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

bool MouseRelay::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
      type == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int16_t button =
        type == QEvent::MouseMove ? ButtonsOf(mouse->buttons()) : ButtonsOf(mouse->button());
    handler_({.Type = type,
              .Button = button,
              .X = static_cast<float>(mouse->position().x()),
              .Y = static_cast<float>(mouse->position().y())});
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace songloom
