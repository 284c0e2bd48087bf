// EditEffFrm: the modal window "Effects" in which the user composes the effect set of one
// pattern, block, step or single-file track, one foldable box per effect in processing order.
//
// It never edits one of the song's sets in place: it edits a copy in the song's scratch set
// Song.EffectSets[0], and OK appends that copy to the song's sets as a new set.
//
// How a caller (the music-cycle editor) uses it, each time on a window made afresh:
//   EditEffFrm editor;
//   editor.EffectPrevious = set_no;      // the set in use, 0 for none
//   editor.EffectForWhichOne = level;    // 1 pattern, 2 block, 3 step, 4 single file
//   editor.FillUpForm();
//   editor.OkClicked = false;
//   editor.exec();
//   result = editor.OkClicked ? editor.EffectChosen : set_no;   // 0: no effects
//   use_all = editor.UseAllChk->isChecked();                     // for every block or step
// then the window is discarded (it keeps its height in the settings then).
//
// While it exists it is the shell's effect editor: the main window's effect menu, which it pops
// up over its boxes and background, acts on it.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

#include "composer/effects/echo_effect.h"
#include "composer/effects/eqalizer_effect.h"
#include "composer/effects/reverse_effect.h"
#include "composer/effects/vol_pan_effect.h"
#include "composer/effects/wow_effect.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace songloom {

class EditEffFrm final : public QDialog {
  Q_OBJECT

 public:
  explicit EditEffFrm(QWidget* parent = nullptr);
  // Keeps the window's height in the settings.
  ~EditEffFrm() override;

  // Public variables.
  bool OkClicked = false;         // closed with OK; FillUpForm clears it
  int32_t EffectChosen = 0;       // at OK: 0 no effects, else the number of the set appended
  int32_t EffectPrevious = 0;     // the set to edit, 0 a new one; FillUpForm reads and clears it
  int32_t EffectForWhichOne = 0;  // 1 pattern, 2 block, 3 step, 4 single file

  // Public members in slot order. Kind: 1..5, or 100 a clone of the effect last clicked (then
  // Kind comes back as that effect's kind). Direction: 1 up, 2 down, 3 top, 4 bottom.
  void Effect_Add(int16_t& Kind);
  void Effect_Delete();
  void Effect_Move(int16_t& Direction);
  // The height of the stacked boxes with their titles and gaps, in container pixels.
  int32_t Effect_TotalHeight() const;
  void FillUpForm();

  // Geometry in twips.
  static constexpr int32_t kWindowWidthTwips = 7440;
  static constexpr int32_t kLeastHeightTwips = 3000;
  static constexpr int32_t kDefaultHeightTwips = 8000;

  QWidget* TopFramePic;
  QLabel* Label1;
  QPushButton* AddEffBtn[6];     // elements 1..5, by effect kind
  QPushButton* CopyPasteBtn[3];  // 1 Copy, 2 Paste
  QWidget* ContainerPic;
  QScrollBar* VScroll1;
  QLabel* NoEffLbl;
  QLabel* AllOffLbl;
  QWidget* BotFrame;
  QCheckBox* UseAllChk;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The box arrays and their title pictures; element 0 is each array's hidden template,
  // element i shows effect i of its kind's list.
  std::vector<VolPanEffect*> VolPanEffect1;
  std::vector<EqalizerEffect*> EqalizerEffect1;
  std::vector<EchoEffect*> EchoEffect1;
  std::vector<WowEffect*> WowEffect1;
  std::vector<ReverseEffect*> ReverseEffect1;
  std::vector<QLabel*> VolPanTitleImg;
  std::vector<QLabel*> EqalizerTitleImg;
  std::vector<QLabel*> EchoTitleImg;
  std::vector<QLabel*> WowTitleImg;
  std::vector<QLabel*> ReverseTitleImg;

 protected:
  void resizeEvent(class QResizeEvent* event) override;
  void closeEvent(class QCloseEvent* event) override;
  void mousePressEvent(class QMouseEvent* event) override;

 private:
  class ChildLink;

  // The set being edited: the song's scratch set.
  static EffectSetType& EditedSet();
  void MarkSetChanged();
  void UpdateEffectLabels();
  void FillEffectBoxes();
  void ArrangeEffectBoxes();
  // The box array and the title array of an effect kind.
  template <typename Effect>
  auto& Boxes();
  template <typename Effect>
  std::vector<QLabel*>& Titles();
  // Makes box element i of a kind with its title picture and connects its events.
  template <typename Effect>
  void AddBox();
  template <typename Effect>
  void RemoveLastBox();
  // The main window's effect menu; from the background without Clone, Delete and Move.
  void ShowEffectMenu(bool on_effect);
  void ScrollTo(int value);
  // Keeps the window's width and least height and lays out the container, its labels and the
  // bottom strip.
  void ApplyWindowSize();
  void OkBtn_Click();
  void CopyPasteBtn_Click(int Index);
  void BuildControls();

  int32_t ClickedKind = 0;
  int32_t ClickedIndex = 0;
  int32_t ScrollOffset = 0;
  bool ScrollBusy = false;
  bool Resizing = false;
  std::unique_ptr<ChildLink> child_link_;
};

}  // namespace songloom
