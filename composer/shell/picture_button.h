// The picture buttons of every composer window: a button of a control array that shows a
// picture, and the main window's three operations that its mouse events go to.
//
// Each window builds its arrays of PictureButton (array name, index, design picture, tool tip),
// registers every array whose hover and pressed pictures it prepares with RegisterButtonArray
// (lowest index first), and handles the clicks itself through OnClick. The button's mouse down,
// move and up go to the installed ButtonPicHandler (the main window), which swaps the button's
// picture for the normal, hover or pressed one made for its key, holds the mouse capture while
// the mouse is on the button and shows the program's own tip window. Buttons of one array name
// share their key and so their pictures on every window. A button whose key has no prepared
// pictures keeps its own picture; with no handler installed the events do nothing more.
// Everything runs on the program's one thread.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace songloom {

class PictureButton;

// The main window's public operations for picture buttons.
class ButtonPicHandler {
 public:
  virtual ~ButtonPicHandler() = default;
  // Any mouse button down: the pressed picture.
  virtual void ButtonPicMouseDown(PictureButton& Pic, int16_t Index) = 0;
  // X, Y: the mouse in the button's own pixels. Hover entry and exit.
  virtual void ButtonPicMouseMove(PictureButton& Pic, int16_t Index, float X, float Y) = 0;
  // The normal picture again.
  virtual void ButtonPicMouseUp(PictureButton& Pic, int16_t Index) = 0;
  // Makes the normal, hover and pressed pictures of each button of an array whose key has none
  // yet, lowest index first.
  virtual void PrepareButtonArray(const std::vector<PictureButton*>& buttons) = 0;
};

// The handler of every picture button (the main window installs itself; nullptr before it goes).
void InstallButtonPicHandler(ButtonPicHandler* handler);
ButtonPicHandler* InstalledButtonPicHandler();

// Has the installed handler prepare the pictures of one array; nothing without a handler.
void RegisterButtonArray(const std::vector<PictureButton*>& buttons);

// The design picture of a button key, or of a dialog's small picture by its name, drawn at build
// time into the program folder's "buttons" folder; a null picture when there is none.
QPixmap ButtonDesignPicture(const std::string& key);

class PictureButton final : public QLabel {
 public:
  // A button sized to its design picture (32 x 24 when the picture is null).
  PictureButton(std::string array_name, int16_t index, const QPixmap& design, std::string tool_tip,
                QWidget* parent = nullptr);

  const std::string& ArrayName() const { return array_name_; }
  int16_t Index() const { return index_; }
  // The array name followed by the index in decimal, without blanks: "FileBtnPic3".
  std::string Key() const;
  // The tool-tip text the tip window shows.
  const std::string& ToolTipText() const { return tool_tip_; }

  // The picture the button shows now, and its change (the button is redrawn).
  QPixmap Picture() const;
  void SetPicture(const QPixmap& picture);

  // The owning window's own handlers, run after the main window's operation: a click (left
  // button released on the button), every mouse move, every mouse release.
  void OnClick(std::function<void()> handler) { on_click_ = std::move(handler); }
  void OnMouseMove(std::function<void()> handler) { on_move_ = std::move(handler); }
  void OnMouseUp(std::function<void()> handler) { on_up_ = std::move(handler); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string array_name_;
  int16_t index_;
  std::string tool_tip_;
  std::function<void()> on_click_;
  std::function<void()> on_move_;
  std::function<void()> on_up_;
};

}  // namespace songloom
