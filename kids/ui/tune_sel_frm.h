// TuneSelFrm, the tune chooser ("Tune Window"): the tune library as a picture grid with a
// blinking selection; a click plays a tune; the child picks, reorders and deletes tunes.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/ui/library_chooser.h"

namespace totloom {

class KidsPictures;

class TuneSelFrm final : public LibraryChooser {
 public:
  TuneSelFrm(QWidget* parent, const KidsPictures& pictures);

  // Reads the library when it is not loaded, else prepares the window: the tune named
  // ChosenName (letter case not counting) selected.
  void LoadTuneFiles();
  void RefreshShowAllPic();
  void Move(int index) override;
  void TestPlayTune();
  void TestPlayWithCheck() override;
  void DeleteTune();
  void Ok() override;
  void Cancel() override;

  // The window's contract with ChooseTune.
  std::string OriginalName;
  std::string ChosenName;
  bool ChosenOk = false;

  KidsTuneType WorkTune;
  QLabel* CreatedLbl;
  QPushButton* DeleteBtn;

 private:
  void GridMouseDown(int32_t hit, Qt::MouseButton button, QPoint global);
  bool HasSelection() const;

  TunOpnSavClass tune_files_;
};

}  // namespace totloom
