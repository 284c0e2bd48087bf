// Picture buttons and the handler their mouse events go to.
#include "composer/shell/picture_button.h"

#include <QMouseEvent>

#include "platform/files.h"

namespace songloom {

namespace {

// The main window, one for the whole program.
ButtonPicHandler* installed_handler = nullptr;

constexpr int kDefaultWidth = 32;
constexpr int kDefaultHeight = 24;

}  // namespace

// Only the pointer is stored, so the handler must stay alive until another one or nullptr is
// installed; nothing here deletes it.
void InstallButtonPicHandler(ButtonPicHandler* handler) {
  installed_handler = handler;
}

ButtonPicHandler* InstalledButtonPicHandler() {
  return installed_handler;
}

void RegisterButtonArray(const std::vector<PictureButton*>& buttons) {
  if (installed_handler) installed_handler->PrepareButtonArray(buttons);
}

// A missing file and a failed load both give a null picture, which the PictureButton constructor
// accepts by falling back to its default size.
QPixmap ButtonDesignPicture(const std::string& key) {
  const std::string path = platform::ProgramFolder() + "/buttons/" + key + ".png";
  QPixmap picture;
  if (!platform::IsRegularFile(path) || !picture.load(QString::fromStdString(path))) return {};
  return picture;
}

PictureButton::PictureButton(std::string array_name, int16_t index, const QPixmap& design,
                             std::string tool_tip, QWidget* parent)
    : QLabel(parent),
      array_name_(std::move(array_name)),
      index_(index),
      tool_tip_(std::move(tool_tip)) {
  setObjectName(QString::fromStdString(Key()));
  setPixmap(design);
  if (design.isNull()) {
    resize(kDefaultWidth, kDefaultHeight);
  } else {
    resize(design.size());
  }
  // Without tracking, Qt sends move events only while a mouse button is held, and the handler
  // would not see a plain hover.
  setMouseTracking(true);
}

std::string PictureButton::Key() const {
  return array_name_ + std::to_string(index_);
}

QPixmap PictureButton::Picture() const {
  return pixmap();
}

void PictureButton::SetPicture(const QPixmap& picture) {
  setPixmap(picture);
  // Paints at once instead of waiting for the event loop, so the new picture shows even if the
  // caller goes on with long work.
  repaint();
}

void PictureButton::mousePressEvent(QMouseEvent*) {
  if (installed_handler) installed_handler->ButtonPicMouseDown(*this, index_);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  if (installed_handler) {
    const QPointF at = event->position();
    installed_handler->ButtonPicMouseMove(*this, index_, static_cast<float>(at.x()),
                                          static_cast<float>(at.y()));
  }
  if (on_move_) on_move_();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (installed_handler) installed_handler->ButtonPicMouseUp(*this, index_);
  // The window system's click comes after the release, and only on the button itself: a button
  // dragged off and released runs nothing.
  const bool click =
      event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // The order is the handler's release, then on_up_, then on_click_, so the picture operation
  // comes before the window's own command.
  if (on_up_) on_up_();
  if (click && on_click_) on_click_();
}

}  // namespace songloom
