// The tune chooser.
#include "kids/ui/tune_sel_frm.h"

#include <QMouseEvent>

#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/render.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/library_chooser.h"
#include "kids/ui/tune_library.h"
#include "platform/text.h"

namespace totloom {

namespace {

constexpr int kTunesHelpTopic = 230;

// The clues of the window's controls; the grid and the frame write their own.
constexpr ControlClue kTuneSelClues[] = {
    {.Control = "OkBtn", .Clue = "Click Ok after choosing a tune"},
    {.Control = "DeleteBtn", .Clue = "This button will delete the selected tune"},
    {.Control = "ChoosenPic", .Clue = "That shows the selected tune"},
    {.Control = "NmLbl", .Clue = "That shows the name of the selected tune"},
    {.Control = "CreatedLbl", .Clue = "That shows who created the selected tune"},
    {.Control = "CancelBtn", .Clue = ""},
    {.Control = "HelpBtn", .Clue = ""},
    {.Control = "NoteLbl", .Clue = ""},
    {.Control = "Label1", .Clue = ""},
};

}  // namespace

TuneSelFrm::TuneSelFrm(QWidget* parent, const KidsPictures& pictures)
    : LibraryChooser(parent, pictures,
                     {.Name = "TuneSelFrm",
                      .Caption = "Tune Window",
                      .HelpTopic = kTunesHelpTopic,
                      .Note = " Click on a picture below to choose a Tune.",
                      .Chosen = " Tune Choosen: ",
                      .NoneName = "[none]",
                      .PlayClue = "Play button, click on it to play selected tune",
                      .Clues = kTuneSelClues}) {
  CreatedLbl = MakeLabel(this, "CreatedLbl", "", 528, 126);
  CreatedLbl->setFixedWidth(124);
  CreatedLbl->setWordWrap(true);
  UnderNameLbl = CreatedLbl;
  DeleteBtn = MakeButton(this, "DeleteBtn", "Delete Tune", QRect(532, 186, 110, 30));
  DeleteBtn->setToolTip("Delete current star");
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteTune(); });
  Grid.OnMouseDown = [this](int32_t hit, Qt::MouseButton button, QPoint global) {
    GridMouseDown(hit, button, global);
  };
  // A hit outside the library gives a null string, which takes the tooltip away, so a tune's name
  // does not linger over an empty part of the grid.
  Grid.OnMouseMove = [this](int32_t hit) {
    ShowHelpClue("Click on a picture to choose a tune");
    Grid.ShowAllPic->setToolTip(hit >= 1 && hit <= TuneLibraryCount
                                    ? QString::fromStdString(TuneLibrary[hit].Name)
                                    : QString());
  };
  Grid.OnFrameMouseMove = [this] {
    const bool selected = HasSelection();
    ShowHelpClue(selected ? "This is the chosen Tune. Click on it to play" : "");
    Grid.BlinkSelectImg->setToolTip(
        selected ? QString::fromStdString(TuneLibrary[Grid.SelectedNo].Name) : QString());
  };
  Grid.OnScroll = [this] { RefreshShowAllPic(); };
  FollowMouseOverControls();
}

// The upper bound matters as well as the 0: DeleteTune sets TuneLibraryCount to 0 while SelectedNo
// still holds the old number, and this test then keeps that number from being used as an index.
bool TuneSelFrm::HasSelection() const {
  return Grid.SelectedNo >= 1 && Grid.SelectedNo <= TuneLibraryCount;
}

// A call that finds the library empty only loads and draws it, leaving SelectedNo alone. The
// selection is matched to ChosenName only on a call that finds tunes already loaded.
void TuneSelFrm::LoadTuneFiles() {
  if (TuneLibraryCount < 1) {
    LoadTuneLibrary(tune_files_);
    RefreshShowAllPic();
    return;
  }
  Grid.TopRow = Grid.VScroll1->value();
  // Cleared before the search, so a ChosenName that matches no tune leaves nothing selected. Of
  // several tunes with the same name the first one wins.
  Grid.SelectedNo = 0;
  for (int32_t k = 1; k <= TuneLibraryCount; ++k) {
    if (platform::EqualNoCase(TuneLibrary[k].Name, ChosenName)) {
      Grid.SelectedNo = k;
      WorkTune = TuneLibrary[k];
      break;
    }
  }
  RefreshShowAllPic();
}

void TuneSelFrm::RefreshShowAllPic() {
  if (TuneLibraryCount < 1) {
    NoteLbl->setText("No tune file found");
    NoteLbl->adjustSize();
    Grid.ShowEmpty({" No Tune file found to show here.",
                    " Tunes folder: " + QString::fromStdString(TunesFolder),
                    " This needs tune '.QvTun' file & 32x32 picture '.bmp' file as pair.",
                    " Please reinstall the software."});
    ChoosenPic->clear();
    ShowChosenName("[none]");
    return;
  }
  // The list counts from 0 and the library from 1, so items[0] is tune 1. A tune without a picture
  // still gets an entry, with a null image, which keeps the two numberings in step.
  std::vector<LibraryItem> items;
  for (int32_t k = 1; k <= TuneLibraryCount; ++k) {
    const KidsTuneType& tune = TuneLibrary[k];
    items.push_back({.Picture = tune.Picture.Present ? ToImage(tune.Picture) : QImage(),
                     .Original = IsOriginalTune(tune),
                     .Name = QString::fromStdString(tune.Name)});
  }
  const bool drawn = Grid.Redraw(items);
  if (HasSelection()) {
    const KidsTuneType& tune = TuneLibrary[Grid.SelectedNo];
    ShowChosenName(QString::fromStdString(tune.Name));
    ChoosenPic->setPixmap(QPixmap::fromImage(ToImage(tune.Picture)));
    CreatedLbl->setText(QString::fromStdString("By: " + tune.CreatedBy));
    CreatedLbl->adjustSize();
    Grid.ShowFrame(drawn, QString::fromStdString(tune.Name));
    // repaint draws at once instead of waiting for the event loop. GridMouseDown goes straight on
    // to TestPlayTune, which may render a tune before the loop runs again.
    if (drawn) repaint();
  } else {
    ShowChosenName("Please select a Tune");
    ChoosenPic->clear();
    CreatedLbl->setText("");
    Grid.ShowFrame(false, "");
  }
}

// The selection is made before either button acts, so both the play and the menu apply to the tune
// under the mouse. A press beside the tunes keeps the selection and only redraws.
void TuneSelFrm::GridMouseDown(int32_t hit, Qt::MouseButton button, QPoint global) {
  if (hit >= 1) {
    Grid.SelectedNo = hit;
    WorkTune = TuneLibrary[hit];
  }
  RefreshShowAllPic();
  if (hit < 1) return;
  if (button == Qt::LeftButton) TestPlayTune();
  if (button == Qt::RightButton) PopPosiMnu->popup(global);
}

// Plays WorkTune at once when its wave is ready. Otherwise the tune is read from its file, and if
// that holds no ready wave either, it is rendered and saved. Nothing here writes the result back
// to TuneLibrary, so a new click on the tune starts again from the library's copy.
void TuneSelFrm::TestPlayTune() {
  if (!HasSelection()) return;
  const TuneLibraryEntry& entry = TuneLibraryEntries[Grid.SelectedNo];
  // A file the reader could not use is neither rendered nor written over.
  if (!WorkTune.TuneWaveReady && entry.Readable) {
    tune_files_.Load_Tune(entry.File, 0);
    WorkTune = LoadedTune;
    if (!WorkTune.TuneWaveReady) {
      RenderTune(WorkTune);
      // Save_Tune is given only a path; the tune goes to it through the shared LoadedTune, which
      // must be set first.
      LoadedTune = WorkTune;
      tune_files_.Save_Tune(entry.File);
    } else if (!EmbedSongBeats && !FileExists(entry.File + "Cache")) {
      LoadedTune = WorkTune;
      tune_files_.Save_Tune(entry.File);
    }
  }
  // Still false for an unreadable file whose library copy has no wave, and then nothing plays.
  if (WorkTune.TuneWaveReady) PlayWaveWithLeadIn(WorkTune.TuneWave, 0.75f, "Playing Tune", false);
}

void TuneSelFrm::TestPlayWithCheck() {
  if (HasSelection()) {
    TestPlayTune();
    return;
  }
  ShowHelpClue("Click on a picture to select a tune");
  ShowMessage("Select a Tune first.", "", "");
  ShowHelpClue("");
}

// Three gates come before the files are touched: a selection, a tune that is not an original
// (unless AllowEditOriginal is set), and a Yes to the question.
void TuneSelFrm::DeleteTune() {
  if (!HasSelection()) {
    ShowHelpClue("Click on a picture to select a Tune");
    ShowMessage("Select a Tune and try this.", "", "");
    ShowHelpClue("");
    return;
  }
  const KidsTuneType& tune = TuneLibrary[Grid.SelectedNo];
  if (IsOriginalTune(tune) && !AllowEditOriginal) {
    ShowHelpClue("Blue bordered are originals, red bordered are your new tunes");
    ShowMessage("This is an original Tune from Quillavant.", "This tune can not be deleted.", "");
    ShowHelpClue("");
    return;
  }
  ShowHelpClue("Click Yes to delete, No to keep");
  if (AskYesNo("Are you sure to delete this Tune?", "Tune name: " + tune.Name,
               " Confirm Delete Tune") == 1) {
    // The tune's own file, and its picture beside it; the cache stays.
    const std::string file = TuneLibraryEntries[Grid.SelectedNo].File;
    DeleteFileIfExists(file);
    // The 6 characters cut off are ".QvTun", so "Rain.QvTun" gives "Rain.bmp".
    DeleteFileIfExists(file.substr(0, file.size() - 6) + ".bmp");
    WriteTuneOrder();
    // A count of 0 sends LoadTuneFiles down its loading branch; with the old count it would only
    // search the list in memory, where the deleted tune still stands.
    TuneLibraryCount = 0;
    LoadTuneFiles();
    // The reload leaves the old number in place, and it may now belong to another tune, so it is
    // cleared and the window drawn a second time.
    Grid.SelectedNo = 0;
    RefreshShowAllPic();
  }
  ShowHelpClue("");
}

// The selection follows the tune to its new place, so repeated moves carry the same tune along and
// WorkTune stays right. A target of 0 means there is nowhere to go. The new order is written out
// by Ok or DeleteTune, not here.
void TuneSelFrm::Move(int index) {
  const int32_t target = LibraryMoveTarget(index, Grid.SelectedNo, TuneLibraryCount);
  if (target == 0) return;
  SwapLibraryTunes(Grid.SelectedNo, target);
  Grid.SelectedNo = target;
  RefreshShowAllPic();
}

// The name and WorkTune are handed over before SelectedNo is cleared, since the name is looked up
// by that number. Without a selection the window stays open.
void TuneSelFrm::Ok() {
  if (!HasSelection()) {
    ShowHelpClue("Click on a Tune Picture to choose a Tune");
    ShowMessage("Please choose a Tune.", "", "");
    return;
  }
  ChosenName = TuneLibrary[Grid.SelectedNo].Name;
  ChosenTune = WorkTune;
  StopPlay();
  WriteTuneOrder();
  Grid.SelectedNo = 0;
  ShowHelpClue("");
  ChosenOk = true;
  Grid.BlinkSelectedTimer.stop();
  hide();
  if (MainWindowView* window = MainWindow()) window->Refresh();
}

// Gives the caller back the name it came with and leaves ChosenTune untouched.
void TuneSelFrm::Cancel() {
  ChosenName = OriginalName;
  StopPlay();
  ShowHelpClue("");
  Grid.SelectedNo = 0;
  ChosenOk = false;
  Grid.BlinkSelectedTimer.stop();
  hide();
}

}  // namespace totloom
