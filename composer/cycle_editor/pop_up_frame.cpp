// A pop-up box of the editor.
#include "composer/cycle_editor/pop_up_frame.h"

#include "composer/cycle_editor/mouse_codes.h"
#include "composer/cycle_editor/picture_box.h"

namespace songloom {

PopUpFrame::PopUpFrame(QWidget* parent, BgrColor back_color) : QFrame(parent) {
  setAutoFillBackground(true);
  QPalette ground = palette();
  ground.setColor(QPalette::Window, QColor::fromRgb(RgbOf(back_color)));
  setPalette(ground);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setMouseTracking(true);
}

int32_t HeldInside(int32_t edge, int32_t size, int32_t room) {
  if (edge + size > room) edge = room - size;
  return edge < 0 ? 0 : edge;
}

void PopUpFrame::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(ButtonsOf(event->button()), ShiftOf(event->modifiers()),
                 static_cast<float>(event->position().x()),
                 static_cast<float>(event->position().y()));
}

void PopUpFrame::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()),
                 static_cast<float>(event->position().x()),
                 static_cast<float>(event->position().y()));
}

void PopUpFrame::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(ButtonsOf(event->button()), ShiftOf(event->modifiers()),
               static_cast<float>(event->position().x()),
               static_cast<float>(event->position().y()));
}

}  // namespace songloom
