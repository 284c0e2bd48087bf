// Reading a Qt mouse event's buttons, keys and place.
#include "platform/ui/mouse_args.h"

#include <QMouseEvent>

namespace platform::ui {

namespace {

// Packs a mouse event into plain numbers: buttons and modifier keys become bit masks, and the
// position is narrowed to float. Left and middle held together give 5.
int16_t ButtonNumber(Qt::MouseButtons buttons) {
  int16_t number = 0;
  if (buttons & Qt::LeftButton) number |= 1;
  if (buttons & Qt::RightButton) number |= 2;
  if (buttons & Qt::MiddleButton) number |= 4;
  return number;
}

}  // namespace

MouseArgs MouseArgsOf(const QMouseEvent& event) {
  int16_t shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= 1;
  if (event.modifiers() & Qt::ControlModifier) shift |= 2;
  if (event.modifiers() & Qt::AltModifier) shift |= 4;
  const bool move = event.type() == QEvent::MouseMove;
  // Qt reports button() as NoButton for a move, so the held set is read there; a press or release
  // gives just the button that changed.
  return {.Button = ButtonNumber(move ? event.buttons() : Qt::MouseButtons(event.button())),
          .Shift = shift,
          .X = static_cast<float>(event.position().x()),
          .Y = static_cast<float>(event.position().y())};
}

}  // namespace platform::ui
