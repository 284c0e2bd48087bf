// Mouse events handed to a function.
#include "composer/arrangement/mouse_relay.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/mouse_args.h"

namespace songloom {

// Sits on a widget as an event filter and passes its presses, moves and releases to the handler,
// converted to RelayedMouse.
MouseRelay::MouseRelay(QWidget* widget, std::function<void(const RelayedMouse&)> handler)
    : QObject(widget), handler_(std::move(handler)) {
  // Without tracking, Qt reports moves only while a button is held.
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

bool MouseRelay::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
      type == QEvent::MouseButtonRelease) {
    const platform::ui::MouseArgs mouse =
        platform::ui::MouseArgsOf(*static_cast<QMouseEvent*>(event));
    handler_({.Type = type, .Button = mouse.Button, .X = mouse.X, .Y = mouse.Y});
  }
  // The base filter returns false, so the widget still gets the event itself.
  return QObject::eventFilter(watched, event);
}

}  // namespace songloom
