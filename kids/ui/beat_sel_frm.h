// BeatSelFrm, the beat chooser ("Beat Window"): the beat library as a picture grid with a
// blinking selection; a click plays a beat; the child picks a beat for a tune's step, adds
// beats from wave files and pictures of their own, renames, reorders and deletes them, while
// the beats installed with the program stay protected.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <string>

#include "kids/ui/beat_library.h"
#include "kids/ui/image_buttons.h"
#include "kids/ui/library_grid.h"

namespace totloom {

class KidsPictures;

// False until the first Add of the program's run completes; while false, Add guides the child
// with two notes.
extern bool AddHintsShown;

class BeatSelFrm final : public QDialog {
 public:
  BeatSelFrm(QWidget* parent, const KidsPictures& pictures);

  // Reads the beats folder again (sounds unloaded), selects, shows row 1 and redraws.
  void LoadBeatFiles();
  void RefreshShowAllPic();
  void AddBeat();
  void DeleteBeat();
  void RenameBeat();
  // The Move menu's items: 0 up, 1 down, 2 left, 3 right.
  void Move(int index);
  void TestPlayWithCheck();
  void PlaySelectedBeat();
  void Ok();
  void Cancel();

  // The window's contract with ChooseBeat: List.ChosenName on opening and after OK.
  BeatLibraryList List;
  bool ChosenOk = false;

  LibraryGrid Grid;
  QLabel* NoteLbl;
  QLabel* Label1;
  QLabel* ChoosenPic;
  QLabel* NmLbl;
  QLabel* DurLbl;
  ImageButton* TestPlayBtn;
  QPushButton* AddBtn;
  QPushButton* DeleteBtn;
  QPushButton* RenameBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QMenu* PopPosiMnu;
  bool PlayBtnDown = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape ends nothing: the window ends by OK, Cancel or its close box.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void GridMouseDown(int32_t hit, Qt::MouseButton button, QPoint global);
  bool HasSelection() const;
  // Add after its checks: the files copied and drawn, the list read again; false when a
  // dialog was cancelled.
  void AddChosenBeat();

  const KidsPictures& pictures_;
};

}  // namespace totloom
