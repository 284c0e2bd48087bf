// A Qt mouse event's arguments in the form the windows' mouse handlers take them.
#pragma once

#include <cstdint>

class QMouseEvent;

namespace platform::ui {

// Button 1 left, 2 right, 4 middle (for a move, the buttons held); Shift 1 Shift, 2 Ctrl,
// 4 Alt; X and Y in pixels relative to the widget that received the event.
struct MouseArgs {
  int16_t Button = 0;
  int16_t Shift = 0;
  float X = 0;
  float Y = 0;
};

MouseArgs MouseArgsOf(const QMouseEvent& event);

}  // namespace platform::ui
