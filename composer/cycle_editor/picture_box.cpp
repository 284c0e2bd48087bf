// A picture box of the editor.
#include "composer/cycle_editor/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "composer/cycle_editor/mouse_codes.h"

namespace songloom {

// Keeps a drawing in Image and shows it as a widget, passing mouse events on as signals. Surface()
// fits Image to the widget's size before others draw on it, and paintEvent only copies it out.
// Colours are held with red in the low byte and swapped for Qt: 0x0000FF becomes 0xFFFF0000.
uint32_t RgbOf(BgrColor color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

BgrColor BgrOf(uint32_t rgb) {
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

PictureBox::PictureBox(QWidget* parent, BgrColor back_color)
    : QWidget(parent), back_color_(back_color) {
  // Qt no longer clears the ground first, so paintEvent must cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  Image = QImage(1, 1, QImage::Format_RGB32);
  Image.fill(RgbOf(back_color_));
}

void PictureBox::SetBackColor(BgrColor color) {
  back_color_ = color;
  Cls();
}

void PictureBox::Cls() {
  Surface().fill(RgbOf(back_color_));
  update();
}

QImage& PictureBox::Surface() {
  // A widget without width or height keeps its old image, since an empty one cannot be painted on.
  if (Image.size() != size() && width() > 0 && height() > 0) {
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(RgbOf(back_color_));
    QPainter painter(&grown);
    painter.drawImage(0, 0, Image);
    painter.end();
    Image = grown;
  }
  return Image;
}

void PictureBox::SetPicture(const QImage& picture) {
  // The resize comes first, as its event may run Surface() on the old image; the new picture then
  // replaces that.
  resize(picture.size());
  Image = picture.convertToFormat(QImage::Format_RGB32);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(RgbOf(back_color_)));
  painter.drawImage(0, 0, Image);
}

void PictureBox::resizeEvent(QResizeEvent*) {
  Surface();
  emit Resized();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(ButtonsOf(event->button()), ShiftOf(event->modifiers()),
                 static_cast<float>(event->position().x()),
                 static_cast<float>(event->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  // A move reports the buttons held down, where a press or release reports the one that changed.
  emit MouseMove(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()),
                 static_cast<float>(event->position().x()),
                 static_cast<float>(event->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(ButtonsOf(event->button()), ShiftOf(event->modifiers()),
               static_cast<float>(event->position().x()),
               static_cast<float>(event->position().y()));
}

}  // namespace songloom
