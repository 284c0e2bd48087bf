// Hands a widget's mouse presses, moves and releases to a function, as the window's handlers of
// a control array get them.
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>
#include <functional>

class QWidget;

namespace songloom {

struct RelayedMouse {
  QEvent::Type Type;  // MouseButtonPress, MouseMove or MouseButtonRelease
  int16_t Button;     // 1 left, 2 right, 4 middle: pressed or released, or held while moving
  float X;
  float Y;
};

class MouseRelay final : public QObject {
 public:
  // Lives as long as the widget; switches its mouse tracking on.
  MouseRelay(QWidget* widget, std::function<void(const RelayedMouse&)> handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const RelayedMouse&)> handler_;
};

}  // namespace songloom
