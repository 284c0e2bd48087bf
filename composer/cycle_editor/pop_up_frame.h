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

}  // namespace songloom
