// A pop-up box of the editor: a raised panel floating over the window that reports the mouse
// on its own ground (not on its controls) in its pixels, the window's units.
#pragma once

#include <QFrame>
#include <cstdint>

#include "platform/picture_canvas.h"

namespace songloom {

using namespace platform;

class PopUpFrame final : public QFrame {
  Q_OBJECT

 public:
  PopUpFrame(QWidget* parent, BgrColor back_color);

 signals:
  // Button and Shift as the picture boxes report them.
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The near edge (left or top) of a box of that size kept inside a room from 0 to room: its far
// edge pulled back to the room's end, then its near edge not below 0.
int32_t HeldInside(int32_t edge, int32_t size, int32_t room);

}  // namespace songloom
