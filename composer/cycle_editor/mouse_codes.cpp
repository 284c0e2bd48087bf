// The mouse's buttons and the shift keys as numbers.
#include "composer/cycle_editor/mouse_codes.h"

namespace songloom {

int16_t ButtonsOf(Qt::MouseButtons buttons) {
  int16_t value = 0;
  if (buttons & Qt::LeftButton) value |= 1;
  if (buttons & Qt::RightButton) value |= 2;
  if (buttons & Qt::MiddleButton) value |= 4;
  return value;
}

int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
  int16_t value = 0;
  if (modifiers & Qt::ShiftModifier) value |= 1;
  if (modifiers & Qt::ControlModifier) value |= 2;
  if (modifiers & Qt::AltModifier) value |= 4;
  return value;
}

}  // namespace songloom
