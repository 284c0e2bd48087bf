// TuneSelFrm, the tune chooser ("Tune Window"): the tune library as a picture grid with a
// blinking selection; a click plays a tune; the child picks, reorders and deletes tunes.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <string>

#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/ui/image_buttons.h"
#include "kids/ui/library_grid.h"

namespace totloom {

class KidsPictures;

class TuneSelFrm final : public QDialog {
 public:
  TuneSelFrm(QWidget* parent, const KidsPictures& pictures);

  // Reads the library when it is not loaded, else prepares the window: the tune named
  // ChosenName (letter case not counting) selected.
  void LoadTuneFiles();
  void RefreshShowAllPic();
  // The Move menu's items: 0 up, 1 down, 2 left, 3 right.
  void Move(int index);
  void TestPlayTune();
  void TestPlayWithCheck();
  void DeleteTune();
  void Ok();
  void Cancel();

  // The window's contract with ChooseTune.
  std::string OriginalName;
  std::string ChosenName;
  bool ChosenOk = false;

  LibraryGrid Grid;
  KidsTuneType WorkTune;
  QLabel* NoteLbl;
  QLabel* Label1;
  QLabel* ChoosenPic;
  QLabel* NmLbl;
  QLabel* CreatedLbl;
  ImageButton* TestPlayBtn;
  QPushButton* DeleteBtn;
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

  const KidsPictures& pictures_;
  TunOpnSavClass tune_files_;
};

}  // namespace totloom
