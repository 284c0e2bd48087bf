// The tune editor's tune commands: a random tune, the tune's picture, saving the tune into the
// tune library under a name, and taking a tune from the library.
#include <QPixmap>

#include "kids/engine/choosers.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/random_tune.h"
#include "kids/ui/tune_edit_frm.h"
#include "kids/ui/tune_library.h"
#include "kids/ui/tune_name_frm.h"
#include "platform/message_sink.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/ui/file_dialog.h"

namespace totloom {

// Handles the commands that replace, decorate or store EditedTune as a whole. A random or chosen
// tune overwrites it and refreshes the window through UpdateThisTune; a new picture changes only
// that part. These edits set TuneChanged, while saving to the library does not. A random tune
// first stops the play and ticks the markers once, then clears TuneWaveReady, since PlayTune would
// otherwise play the old wave.
void TuneEditFrm::RndTuneClick() {
  StopPlay();
  PlayPosTimerTick();
  platform::RandomGenerator& random = platform::SharedRandom();
  random.Randomize();
  MakeRandomTune(EditedTune, [&random] { return random.Next(); });
  EditedTune.TuneWaveReady = false;
  TuneChanged = true;
  UpdateThisTune();
  PlayTune(0);
}

void TuneEditFrm::ChangePicClick() {
  ShowHelpClue("Choose a small (32x32) bmp picture file");
  const std::string folder = ReadSetting("", "PictureSelectPath", KidsFolder + "Stars/");
  const std::optional<platform::ui::FileDialogChoice> chosen =
      platform::ui::ChooseFile({.Kind = platform::ui::FileDialogKind::Open,
                                .Title = "Please select a picture file (32x32) to use",
                                .InitDir = folder,
                                .Filter = "Picture files|*.bmp;*.jpg;*.gif|All files|*.*",
                                .DefaultExt = "bmp"},
                               this);
  // A cancelled dialog changes nothing, picture and folder alike.
  if (!chosen) return;
  LoadTunePicture(EditedTune.Picture, chosen->Path);
  TunePic->setPixmap(QPixmap::fromImage(ToImage(EditedTune.Picture)));
  TuneChanged = true;
  // Remembers the folder with its closing slash for the next time: "pics/cat.bmp" has its last
  // slash at 4, so "pics/" is kept. A path with no slash, or with only a leading one, leaves the
  // setting as it was.
  const size_t last = chosen->Path.rfind('/');
  if (last != std::string::npos && last > 0) {
    WriteSetting("", "PictureSelectPath", chosen->Path.substr(0, last + 1));
  }
}

void TuneEditFrm::SaveTuneClick() {
  ShowHelpClue("");
  // Work on copies, so that leaving the dialog without OK keeps the names in EditedTune.
  std::string name = EditedTune.Name;
  std::string creator = EditedTune.CreatedBy;
  // A maker's tune is offered with empty boxes, so the child has to give a name and creator before
  // it can be saved.
  if (!AllowEditOriginal && IsOriginalTune(EditedTune)) {
    name.clear();
    creator.clear();
  }
  std::string path;
  // Each round opens a new dialog filled with the trimmed texts of the last one, so a refused name
  // can be corrected instead of typed again. The loop ends with a free name, an agreed overwrite
  // or a dialog closed without OK.
  while (true) {
    TuneNameFrm dialog(this);
    dialog.OkClicked = false;
    dialog.NameTxt->setText(QString::fromStdString(name));
    dialog.CreatedTxt->setText(QString::fromStdString(creator));
    dialog.exec();
    if (!dialog.OkClicked) return;
    name = platform::Trim(dialog.NameTxt->text().toStdString());
    creator = platform::Trim(dialog.CreatedTxt->text().toStdString());
    if (name.empty()) {
      ShowMessage("Enter a Tune Name.", "", "");
      continue;
    }
    if (creator.empty()) {
      ShowMessage("Enter a your name in \"Created By\" box.", "", "");
      continue;
    }
    // A tune of that name in any letter case is the file written over: no second tune that
    // differs from it only in case.
    path = LibraryFile(TunesFolder, name, ".QvTun");
    if (path.empty()) {
      path = TunesFolder + name + ".QvTun";
      break;
    }
    // The existing file is read into LoadedTune to learn its creator; a maker's tune may not be
    // written over unless AllowEditOriginal is set.
    if (!AllowEditOriginal) {
      tune_files_.Load_Tune(path, 1);
      if (IsOriginalTune(LoadedTune)) {
        ShowMessage("An Original Quillavant Tune is there with this name \"" + name + "\"\r\n",
                    "Please enter another name for this Tune and save.", "");
        continue;
      }
    }
    if (AskYesNo("Another Tune is there with this name: " + name,
                 "Would you like to overwrite that?", "") == 1) {
      break;
    }
  }
  EditedTune.Name = name;
  EditedTune.CreatedBy = creator;
  // Save_Tune is given only a path, so the tune is handed over in LoadedTune. The copy must come
  // after the loop, where the check for a maker's tune may have filled LoadedTune with another
  // file.
  LoadedTune = EditedTune;
  if (const platform::Outcome saved = tune_files_.Save_Tune(path); !saved) {
    platform::ShowMessage("Error Saving Tune\n" + saved.Reason, kProgramTitle);
  }
  TuneNameLbl->setText(QString::fromStdString(name));
  CreatedByLbl->setText(QString::fromStdString(creator));
  // The list in memory no longer matches the folder, so it is marked as not loaded and read again.
  // That reading goes through LoadedTune as well, which then no longer holds the tune just saved.
  TuneLibraryCount = 0;
  LoadTuneLibrary(tune_files_);
}

// The chosen tune arrives in ChosenTune and replaces EditedTune entirely, steps and names
// included. When ChooseTune returns false the edited tune stays as it is.
void TuneEditFrm::SelTuneClick() {
  std::string name = EditedTune.Name;
  if (!ChooseTune(name)) return;
  EditedTune = ChosenTune;
  TuneChanged = true;
  UpdateThisTune();
}

}  // namespace totloom
