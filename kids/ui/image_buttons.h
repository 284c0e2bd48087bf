// The main window's picture buttons: each shows one of four drawn states, follows the mouse,
// and falls back to its resting picture five seconds after the last hover.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/numbered_array.h"

namespace totloom {

class KidsPictures;

// The button states; their numbers pick the picture.
inline constexpr int32_t kStateNormal = 1;
inline constexpr int32_t kStateRaised = 2;
inline constexpr int32_t kStatePressed = 3;
inline constexpr int32_t kStatePressedOn = 4;

// A picture shown stretched over the widget, with the widget's mouse handed on.
class ImageButton final : public QWidget {
 public:
  ImageButton(QWidget* parent, const QString& name, QSize size);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  // How many times a picture was put on the button.
  int PictureSets() const { return picture_sets_; }

  // Mouse steps; Click runs after the release when the pointer is still over the button. A
  // button shown under a resting pointer is only entered, never moved over: the entry counts as
  // a move.
  std::function<void()> OnMouseDown, OnMouseMove, OnMouseUp, OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  int picture_sets_ = 0;
};

struct ImageButtonState {
  std::string Name;
  int32_t Wanted = kStateNormal;
  int32_t Shown = 0;  // 0: no picture yet
};

// The registered buttons, their states and the shared held flag and fall-back timer.
class ImageButtonSet {
 public:
  ImageButtonSet(const KidsPictures& pictures, QTimer& all_off_timer);

  // Registration: each button in the given order, its number as decimal text in its tag.
  void RegisterImageButtons(const std::vector<ImageButton*>& buttons);
  void RefreshImageButtons();
  void HoverImageButton(ImageButton* button);
  void PressImageButton(ImageButton* button);
  void ReleaseImageButton(ImageButton* button);
  void ImageButtonMouseMove(ImageButton* button);
  void AllButtonsOff();
  // The wanted state of a button (the tool commands set PressedOn and Normal).
  void SetWanted(ImageButton* button, int32_t state);
  int32_t Wanted(ImageButton* button) const;

  bool ButtonHeld = false;
  platform::NumberedArray<ImageButtonState> ButtonStates;

 private:
  // The button's number from its tag.
  int32_t NumberOf(const ImageButton* button) const;
  void RaisedToNormal();

  const KidsPictures& pictures_;
  QTimer& all_off_timer_;
  std::vector<ImageButton*> buttons_;  // ImageButtons, 1-based numbers at index - 1
};

}  // namespace totloom
