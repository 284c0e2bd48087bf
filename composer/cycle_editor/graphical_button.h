// A push button of the editor that shows a picture above its caption, raised, and reports a
// click and the pointer moving over it as the editor's small pictures do.
#pragma once

#include "composer/cycle_editor/picture_label.h"

namespace songloom {

class GraphicalButton final : public PictureLabel {
  Q_OBJECT

 public:
  // The picture is the label's pixmap (setPixmap); the caption is drawn under it.
  GraphicalButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace songloom
