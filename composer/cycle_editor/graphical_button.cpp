// A push button with a picture above its caption.
#include "composer/cycle_editor/graphical_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace songloom {

// Draws a push button's face with the label's pixmap above the caption, leaving the pointer
// signals to PictureLabel.
GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent)
    : PictureLabel(parent), caption_(caption) {}

void GraphicalButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton face;
  face.initFrom(this);
  face.features = QStyleOptionButton::None;
  style()->drawControl(QStyle::CE_PushButtonBevel, &face, &painter, this);
  const QPixmap picture = pixmap();
  const int text_height = fontMetrics().height();
  // Picture and caption are centred as one stack: a button 60 high with 14 of text and a picture
  // of 32 starts the picture at 7.
  const int picture_top = (height() - text_height - picture.height()) / 2;
  painter.drawPixmap((width() - picture.width()) / 2, picture_top, picture);
  painter.drawText(QRect(0, picture_top + picture.height(), width(), text_height),
                   Qt::AlignHCenter | Qt::AlignTop, caption_);
}

}  // namespace songloom
