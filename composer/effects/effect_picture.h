// EffectPicture: a picture that an effect box draws into and the user presses and drags on. It
// keeps a persistent image in its own pixels, painted as it stands, and passes its mouse events
// on; presses stay with it and never reach the box around it.
//
// The drawing rules of the pictures: a filled box covers both of its corners; a line stops one
// pixel short of its end point. Colours are given as red, green, blue.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "composer/skin/skin_control.h"

namespace songloom {

class EffectPicture final : public QWidget {
  Q_OBJECT

 public:
  EffectPicture(QWidget* parent, QColor back);

  // Clears the image to the back colour at the widget's size.
  void Clear();
  void FillBox(int x1, int y1, int x2, int y2, QColor colour);
  void DrawLine(int x1, int y1, int x2, int y2, QColor colour);
  void SetPoint(int x, int y, QColor colour);
  QColor BackColor() const { return back_; }

  QImage Image;

 signals:
  void MouseDown(const MouseArgs& args);
  void MouseMove(const MouseArgs& args);
  void MouseUp(const MouseArgs& args);

 protected:
  void paintEvent(class QPaintEvent* event) override;
  void mousePressEvent(class QMouseEvent* event) override;
  void mouseMoveEvent(class QMouseEvent* event) override;
  void mouseReleaseEvent(class QMouseEvent* event) override;
  void mouseDoubleClickEvent(class QMouseEvent* event) override;

 private:
  QColor back_;
};

}  // namespace songloom
