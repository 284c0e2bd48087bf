// The mouse's buttons and the shift keys as the editor's mouse events report them.
#pragma once

#include <QMouseEvent>
#include <cstdint>

namespace songloom {

// Button 1 left, 2 right, 4 middle; for a move, the buttons held.
int16_t ButtonsOf(Qt::MouseButtons buttons);
// Shift 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace songloom
