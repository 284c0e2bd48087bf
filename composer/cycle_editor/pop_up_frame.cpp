// A pop-up box of the editor.
#include "composer/cycle_editor/pop_up_frame.h"

#include <QMouseEvent>

#include "composer/skin/skin_control.h"
#include "platform/ui/picture_box.h"

namespace songloom {

// Draws a raised panel in the given colour and passes the mouse on as signals; HeldInside keeps a
// box within the window.
PopUpFrame::PopUpFrame(QWidget* parent, BgrColor back_color) : QFrame(parent) {
  // Without this Qt would not fill the ground with the palette's Window colour.
  setAutoFillBackground(true);
  QPalette ground = palette();
  ground.setColor(QPalette::Window, QColor::fromRgb(RgbOf(back_color)));
  setPalette(ground);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setMouseTracking(true);
}

int32_t HeldInside(int32_t edge, int32_t size, int32_t room) {
  if (edge + size > room) edge = room - size;
  // The near edge wins when the box is too big: size 300 in a room of 200 gives -100, then 0.
  return edge < 0 ? 0 : edge;
}

void PopUpFrame::mousePressEvent(QMouseEvent* event) {
  const MouseArgs args = MouseArgsOf(*event);
  emit MouseDown(args.Button, args.Shift, args.X, args.Y);
}

void PopUpFrame::mouseMoveEvent(QMouseEvent* event) {
  const MouseArgs args = MouseArgsOf(*event);
  emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

void PopUpFrame::mouseReleaseEvent(QMouseEvent* event) {
  const MouseArgs args = MouseArgsOf(*event);
  emit MouseUp(args.Button, args.Shift, args.X, args.Y);
}

}  // namespace songloom
