// BeatSelFrm, the beat chooser ("Beat Window"): the beat library as a picture grid with a
// blinking selection; a click plays a beat; the child picks a beat for a tune's step, adds
// beats from wave files and pictures of their own, renames, reorders and deletes them, while
// the beats installed with the program stay protected.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "kids/ui/beat_library.h"
#include "kids/ui/library_chooser.h"

namespace totloom {

class KidsPictures;

// False until the first Add of the program's run completes; while false, Add guides the child
// with two notes.
extern bool AddHintsShown;

class BeatSelFrm final : public LibraryChooser {
 public:
  BeatSelFrm(QWidget* parent, const KidsPictures& pictures);

  // Reads the beats folder again (sounds unloaded), selects, shows row 1 and redraws.
  void LoadBeatFiles();
  void RefreshShowAllPic();
  void AddBeat();
  void DeleteBeat();
  void RenameBeat();
  void Move(int index) override;
  void TestPlayWithCheck() override;
  void PlaySelectedBeat();
  void Ok() override;
  void Cancel() override;

  // The window's contract with ChooseBeat: List.ChosenName on opening and after OK.
  BeatLibraryList List;
  bool ChosenOk = false;

  QLabel* DurLbl;
  QPushButton* AddBtn;
  QPushButton* DeleteBtn;
  QPushButton* RenameBtn;

 private:
  void GridMouseDown(int32_t hit, Qt::MouseButton button, QPoint global);
  bool HasSelection() const;
  // Add after its checks: the files copied and drawn, the list read again; false when a
  // dialog was cancelled.
  void AddChosenBeat();
};

}  // namespace totloom
