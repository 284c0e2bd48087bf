// What the library choosers share around their picture grid: the window with its side panel,
// OK, Cancel, Help, the Move menu and the test-play picture button, and the table form of their
// control clues.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <span>

#include "kids/ui/dialog_controls.h"
#include "kids/ui/image_buttons.h"
#include "kids/ui/library_grid.h"

namespace totloom {

class KidsPictures;

// Writes the clue of the control from the table; nothing for a control the table lacks.
void ShowControlClue(const QObject* control, std::span<const ControlClue> clues);

// The Move menu: "Move Up", "Move Down", "Move Left", "Move Right" call move with 0..3.
QMenu* MakeMoveMenu(QWidget* parent, const std::function<void(int)>& move);
// Where a move takes the selection s of n pictures, 12 to a row: a row up or down, one place
// left or right; 0 when the move would leave the list.
int32_t LibraryMoveTarget(int index, int32_t s, int32_t n);

// The test-play picture button: picture 0 pressed, 1 normal, 2 under the mouse; the window's
// button-down flag is `down`; its clue under the mouse; a click plays.
void WireTestPlayButton(ImageButton* button, const KidsPictures& pictures, bool& down,
                        const char* clue, const std::function<void()>& play);
void ShowTestPlayPicture(ImageButton* button, const KidsPictures& pictures, int index);

// The texts that tell the two choosers apart.
struct LibraryChooserTexts {
  const char* Name;     // the window's object name
  const char* Caption;  // "Tune Window"
  int HelpTopic;
  const char* Note;      // NoteLbl's design text
  const char* Chosen;    // Label1's caption
  const char* NoneName;  // NmLbl's design text
  const char* PlayClue;  // the play button's clue
  std::span<const ControlClue> Clues;
};

// A library chooser: the grid (ShowAllPic 486 x 241 at 8, 36), the side panel's Label1,
// ChoosenPic, TestPlayBtn and NmLbl, OK, Cancel and Help at the bottom, and the Move menu
// PopPosiMnu. Escape ends nothing; the close box runs Cancel; a move over the background shows
// the play button normal and empties the clue; a click on ChoosenPic plays like the button.
class LibraryChooser : public QDialog {
 public:
  // The Move menu's items: 0 up, 1 down, 2 left, 3 right.
  virtual void Move(int index) = 0;
  virtual void TestPlayWithCheck() = 0;
  virtual void Ok() = 0;
  virtual void Cancel() = 0;

  // Shows the name in NmLbl, broken onto a second line where it is too wide (a name still
  // longer ends in "…"), with the side panel's next label kept under it.
  void ShowChosenName(const QString& name);

  LibraryGrid Grid;
  QLabel* NoteLbl;
  QLabel* Label1;
  QLabel* ChoosenPic;
  QLabel* NmLbl;
  ImageButton* TestPlayBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QMenu* PopPosiMnu;
  bool PlayBtnDown = false;

 protected:
  LibraryChooser(QWidget* parent, const KidsPictures& pictures, const LibraryChooserTexts& texts);
  // Once the window's own controls are made: each follows the mouse and writes its clue.
  void FollowMouseOverControls();

  QLabel* UnderNameLbl = nullptr;  // the side panel's label under NmLbl
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  const KidsPictures& pictures_;

 private:
  std::span<const ControlClue> clues_;
};

}  // namespace totloom
