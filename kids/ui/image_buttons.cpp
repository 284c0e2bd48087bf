// The picture buttons and their states.
#include "kids/ui/image_buttons.h"

#include <QMouseEvent>
#include <QPainter>

#include "kids/ui/kids_pictures.h"
#include "kids/ui/picture_keys.h"

namespace totloom {

// Shows picture buttons and keeps the drawn state of each in step with the mouse. ImageButton
// holds a picture and passes mouse events to its callbacks, while ImageButtonSet keeps the
// numbered states. The set's methods change Wanted, and RefreshImageButtons then fetches pictures
// for the buttons whose Shown differs. RegisterImageButtons has to run first, because a button's
// state is found through the Tag it writes.
ImageButton::ImageButton(QWidget* parent, const QString& name, QSize size) : QWidget(parent) {
  setObjectName(name);
  resize(size);
  setMouseTracking(true);
}

void ImageButton::SetPicture(const QImage& picture) {
  picture_ = picture;
  ++picture_sets_;
  update();
}

void ImageButton::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter(this).drawImage(rect(), picture_);
}

void ImageButton::mousePressEvent(QMouseEvent*) {
  if (OnMouseDown) OnMouseDown();
}

void ImageButton::mouseMoveEvent(QMouseEvent*) {
  if (OnMouseMove) OnMouseMove();
}

void ImageButton::enterEvent(QEnterEvent*) {
  if (OnMouseMove) OnMouseMove();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp();
  // Qt sends the release to the pressed widget even when the pointer has left it, hence the test.
  // OnClick runs after OnMouseUp, so a state it sets is not overwritten by the release.
  if (rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

ImageButtonSet::ImageButtonSet(const KidsPictures& pictures, QTimer& all_off_timer)
    : pictures_(pictures), all_off_timer_(all_off_timer) {}

void ImageButtonSet::RegisterImageButtons(const std::vector<ImageButton*>& buttons) {
  buttons_ = buttons;
  ButtonStates.Redim(int32_t(buttons_.size()));
  for (int32_t i = 1; i <= int32_t(buttons_.size()); ++i) {
    ImageButton* button = buttons_[size_t(i - 1)];
    button->setProperty("Tag", QString::number(i));
    // Shown 0 equals none of the state numbers, so the first refresh gives each button its
    // picture.
    ButtonStates[i] = ImageButtonState{
        .Name = button->objectName().toStdString(), .Wanted = kStateNormal, .Shown = 0};
  }
}

int32_t ImageButtonSet::NumberOf(const ImageButton* button) const {
  return button->property("Tag").toString().toInt();
}

void ImageButtonSet::RefreshImageButtons() {
  for (int32_t i = 1; i <= int32_t(buttons_.size()); ++i) {
    ImageButtonState& state = ButtonStates[i];
    if (state.Shown == state.Wanted) continue;
    // A number outside 2 to 4 draws the normal picture and keeps the index into the words in
    // range. Shown still takes the wanted number itself, so the button is not drawn again at each
    // refresh.
    const int32_t word = state.Wanted >= 2 && state.Wanted <= 4 ? state.Wanted : kStateNormal;
    buttons_[size_t(i - 1)]->SetPicture(pictures_.Picture(QString::fromStdString(state.Name) +
                                                          kButtonStateWords[size_t(word - 1)]));
    state.Shown = state.Wanted;
  }
}

void ImageButtonSet::RaisedToNormal() {
  for (int32_t i = 1; i <= int32_t(buttons_.size()); ++i) {
    if (ButtonStates[i].Wanted == kStateRaised) ButtonStates[i].Wanted = kStateNormal;
  }
}

void ImageButtonSet::HoverImageButton(ImageButton* button) {
  // Lowering the others first leaves one raised button at most, even when the pointer jumps
  // between buttons.
  RaisedToNormal();
  ImageButtonState& state = ButtonStates[NumberOf(button)];
  if (state.Wanted != kStatePressedOn) state.Wanted = kStateRaised;
  RefreshImageButtons();
  // The five seconds count from this move.
  all_off_timer_.stop();
  all_off_timer_.start();
}

void ImageButtonSet::PressImageButton(ImageButton* button) {
  ButtonHeld = true;
  ImageButtonState& state = ButtonStates[NumberOf(button)];
  if (state.Wanted != kStatePressedOn) state.Wanted = kStatePressed;
  RefreshImageButtons();
}

void ImageButtonSet::ReleaseImageButton(ImageButton* button) {
  ButtonHeld = false;
  // Called directly, this turns Pressed into Raised, while PressedOn stays.
  HoverImageButton(button);
}

void ImageButtonSet::ImageButtonMouseMove(ImageButton* button) {
  // Moves during a drag still reach the pressed button, and a hover would replace its pressed
  // picture with the raised one.
  if (ButtonHeld) return;
  HoverImageButton(button);
}

void ImageButtonSet::AllButtonsOff() {
  RaisedToNormal();
  RefreshImageButtons();
}

void ImageButtonSet::SetWanted(ImageButton* button, int32_t state) {
  // The picture does not change until the next RefreshImageButtons.
  ButtonStates[NumberOf(button)].Wanted = state;
}

int32_t ImageButtonSet::Wanted(ImageButton* button) const {
  return ButtonStates[NumberOf(button)].Wanted;
}

}  // namespace totloom
