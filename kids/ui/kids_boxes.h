// The six small modal boxes the children's composer asks and tells with: two message boxes,
// the three-choice box, the yes/no box, the save-changes box and the text-input box. Each
// reports the index of the button that ended it in DialogResult, 0 when closed otherwise.
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace totloom {

enum class BoxKind {
  Msg1BtnFrm,
  Msg1Btn2NoteFrm,
  Msg3BtnFrm,
  MsgYesNoFrm,
  SaveConfirmFrm,
  InputBoxFrm
};

class KidsBox final : public QDialog {
 public:
  KidsBox(BoxKind kind, QWidget* parent);

  // The widest a text may be before it wraps: half the screen, so that a long text (a long
  // song name, a path) never runs off it.
  static int MostTextWidth();
  // Sets the text of Labels[label], broken into lines no wider than most_width pixels, and
  // sizes the label to it.
  void SetText(size_t label, const QString& text, int most_width = MostTextWidth());
  // Makes room for the labels' texts, once the caller has placed the other controls: a label
  // that wrapped pushes what lies under it down and the box grows in height; the box widens to
  // hold its widest label with the margin that label keeps on its left. It never shrinks.
  void FitToTexts();

  int32_t DialogResult = 0;
  // The labels in design order: NoteLbl, or NoteLbl(1) and NoteLbl(2), or NoteLbl and
  // SongNameLbl.
  std::vector<QLabel*> Labels;
  // The buttons by their index (the OK buttons of the message boxes have index 1).
  std::map<int32_t, QPushButton*> Buttons;
  QLineEdit* InputTxt = nullptr;

 protected:
  // Enter and Escape act only on a focused button; the box has no default button.
  void keyPressEvent(QKeyEvent* event) override;
  // The close box ends the box with result 0.
  void closeEvent(QCloseEvent* event) override;
  // A box that asks for a text opens with the text selected, so that typing replaces it.
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<int> label_tops_;  // each label's top while the labels above it hold one line
  int pushed_ = 0;               // how far the other controls have been pushed down
};

}  // namespace totloom
