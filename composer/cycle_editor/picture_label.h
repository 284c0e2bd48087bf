// A label or small picture of the editor that reports a click and the pointer moving over it.
#pragma once

#include <QLabel>

namespace songloom {

class PictureLabel : public QLabel {
  Q_OBJECT

 public:
  explicit PictureLabel(QWidget* parent = nullptr);

 signals:
  void Click();
  void MouseMove();

 protected:
  // A press on the label is its own: it does not reach the picture under it.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace songloom
