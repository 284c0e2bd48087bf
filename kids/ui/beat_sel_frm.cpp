// The beat chooser.
#include "kids/ui/beat_sel_frm.h"

#include <QMouseEvent>
#include <QPainter>
#include <cctype>
#include <cerrno>
#include <optional>

#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/wave_files.h"
#include "kids/ui/command_errors.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/library_chooser.h"
#include "platform/app_error.h"
#include "platform/busy_pointer.h"
#include "platform/text.h"
#include "platform/ui/file_dialog.h"

namespace totloom {

// Shows the beat library in the chooser's grid and turns clicks and buttons into changes of the
// list and of the files behind it. List.SelectedNo is the state the commands share: a click or a
// move sets it, and RefreshShowAllPic copies it to the grid and redraws name, picture and duration
// from it. Add, Delete and Rename change the files, write the current order and then read the
// whole library again, so what is shown comes from the folder. Moves change only the list in
// memory until one of these commands or OK writes the order. OK hands the result over in
// List.ChosenName, and both ways of closing clear the selection.
bool AddHintsShown = false;

namespace {

constexpr int kBeatsHelpTopic = 250;
// The settings under "General" that remember the folder last used for waves and for pictures, each
// separately.
constexpr char kWaveFolderKey[] = "WavFileSelPath";
constexpr char kPictureFolderKey[] = "PictureSelectPath";
// A picture the platform cannot decode.
constexpr int32_t kInvalidPicture = 481;

// The clues of the window's controls; the grid and the frame write their own.
constexpr ControlClue kBeatSelClues[] = {
    {.Control = "AddBtn", .Clue = "Adds more beats with your wav file"},
    {.Control = "DeleteBtn", .Clue = "This button will deletes the selected beat"},
    {.Control = "RenameBtn", .Clue = "Renames the beat"},
    {.Control = "OkBtn", .Clue = "Click Ok after choosing a beat"},
    {.Control = "ChoosenPic",
     .Clue = "That shows the selected beat, click on it to play this beat"},
    {.Control = "NmLbl", .Clue = "That shows the name of the selected beat"},
    {.Control = "DurLbl", .Clue = "That shows the duration of the selected beat"},
    {.Control = "CancelBtn", .Clue = ""},
    {.Control = "HelpBtn", .Clue = ""},
    {.Control = "NoteLbl", .Clue = ""},
    {.Control = "Label1", .Clue = ""},
};

// The folder of a chosen path, its last "/" included; nothing for a path without one after its
// first character.
std::optional<std::string> FolderOf(const std::string& path) {
  // "/music/drums/a.wav" gives "/music/drums/". For "/a.wav" the slash is the first character, so
  // nothing is returned and the callers leave the remembered folder as it was.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return std::nullopt;
  return path.substr(0, slash + 1);
}

// The chosen file's picture at its own size from the top left of a light grey 32 x 32 square.
QImage BeatPictureOf(const std::string& path) {
  const QImage picture(QString::fromStdString(path));
  if (picture.isNull()) throw platform::AppError(kInvalidPicture, "Invalid picture");
  // The picture is not scaled: a larger one is cut off at 32 pixels to the right and below, a
  // smaller one leaves grey around it.
  QImage ProcessPic(32, 32, QImage::Format_RGB32);
  ProcessPic.fill(QColor(192, 192, 192));
  QPainter painter(&ProcessPic);
  painter.drawImage(0, 0, picture);
  return ProcessPic;
}

// A wave's title always ends in ".wav", so its beat is listed: another ending gives way to it.
std::string WaveTitle(const std::string& title) {
  // "BOOM.WAV" stays as it is, "boom.snd" becomes "boom.wav" and a bare "boom" gets the ending
  // added. Only the name changes, not the sound's format.
  if (title.size() >= 4 && platform::EqualNoCase(title.substr(title.size() - 4), ".wav")) {
    return title;
  }
  const size_t dot = title.rfind('.');
  return (dot == std::string::npos ? title : title.substr(0, dot)) + ".wav";
}

// Gives the name in the lower-case form the list uses. The argument must have at least four
// characters; the titles passed here end in ".wav", so they do.
std::string LowerStem(const std::string& file_name) {
  std::string stem = file_name.substr(0, file_name.size() - 4);
  for (char& c : stem) c = char(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

}  // namespace

BeatSelFrm::BeatSelFrm(QWidget* parent, const KidsPictures& pictures)
    : LibraryChooser(parent, pictures,
                     {.Name = "BeatSelFrm",
                      .Caption = "Beat Window",
                      .HelpTopic = kBeatsHelpTopic,
                      .Note = "Click on a picture below to choose a beat.",
                      .Chosen = "Beat Choosen: ",
                      .NoneName = "Beat Name",
                      .PlayClue = "Play button, click on it to play selected beat",
                      .Clues = kBeatSelClues}) {
  DurLbl = MakeLabel(this, "DurLbl", "0.0 sec", 528, 126);
  DurLbl->setFixedWidth(124);
  // Hands the duration label to the base chooser, which knows it only as the label under the name.
  UnderNameLbl = DurLbl;
  AddBtn = MakeButton(this, "AddBtn", "Add Beat", QRect(532, 168, 110, 30));
  AddBtn->setToolTip("Add beat with wav file");
  DeleteBtn = MakeButton(this, "DeleteBtn", "Delete Beat", QRect(532, 204, 110, 30));
  DeleteBtn->setToolTip("Delete selected beat");
  RenameBtn = MakeButton(this, "RenameBtn", "Rename", QRect(532, 240, 110, 30));
  RenameBtn->setToolTip("Rename selected beat");

  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBeat(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBeat(); });
  connect(RenameBtn, &QPushButton::clicked, this, [this] { RenameBeat(); });
  Grid.OnMouseDown = [this](int32_t hit, Qt::MouseButton button, QPoint global) {
    GridMouseDown(hit, button, global);
  };
  Grid.OnMouseMove = [this](int32_t hit) {
    ShowHelpClue("Click on a picture to choose a beat");
    // The hit can lie outside the list, so its range is checked before it is used as an index;
    // elsewhere the tip is emptied.
    Grid.ShowAllPic->setToolTip(hit >= 1 && hit <= List.BeatLibraryCount
                                    ? QString::fromStdString(List.BeatLibrary[hit].Name)
                                    : QString());
  };
  Grid.OnFrameMouseMove = [this] {
    const bool selected = HasSelection();
    ShowHelpClue(selected ? "This is the chosen Beat. Click on it to play" : "");
    Grid.BlinkSelectImg->setToolTip(
        selected ? QString::fromStdString(List.BeatLibrary[List.SelectedNo].Name) : QString());
  };
  Grid.OnScroll = [this] { RefreshShowAllPic(); };
  FollowMouseOverControls();
}

// Guards the uses of SelectedNo as an index: both 0 (none) and -1 (select by name at the next
// reading) fail here, as does a place beyond the end.
bool BeatSelFrm::HasSelection() const {
  return List.SelectedNo >= 1 && List.SelectedNo <= List.BeatLibraryCount;
}

void BeatSelFrm::LoadBeatFiles() {
  // The busy pointer lasts until this function returns, so it covers the reading of the pictures
  // and the redraw.
  const platform::BusyPointerScope busy;
  ReadBeatLibrary(List);
  Grid.TopRow = 1;
  RefreshShowAllPic();
}

// Brings the whole window in line with List and is called after each change of the selection or
// the order. An empty library returns early with an explanation in the grid; a list without a
// selection is drawn, but its frame is hidden and the chosen beat's fields are cleared.
void BeatSelFrm::RefreshShowAllPic() {
  Grid.SelectedNo = List.SelectedNo;
  if (List.BeatLibraryCount < 1) {
    NoteLbl->setText("No beat file found");
    NoteLbl->adjustSize();
    Grid.ShowEmpty({" No beat file found to show here.",
                    " Beats folder: " + QString::fromStdString(BeatsFolder),
                    " This needs beat '.wav' file and 32x32 picture '.bmp' file as pair.",
                    " Please reinstall the software."});
    ChoosenPic->clear();
    ShowChosenName("[none]");
    DurLbl->setText(" ");
    return;
  }
  ShowChosenName(" ");
  std::vector<LibraryItem> items;
  for (int32_t k = 1; k <= List.BeatLibraryCount; ++k) {
    const BeatType& beat = List.BeatLibrary[k];
    items.push_back({.Picture = beat.Picture.Present ? ToImage(beat.Picture) : QImage(),
                     .Original = List.IsOriginal[k] != 0,
                     .Name = QString::fromStdString(beat.Name)});
  }
  const bool drawn = Grid.Redraw(items);
  if (!HasSelection()) {
    ShowChosenName("[none]");
    ChoosenPic->clear();
    DurLbl->setText(" ");
    Grid.ShowFrame(false, "");
    return;
  }
  BeatType& beat = List.BeatLibrary[List.SelectedNo];
  ChoosenPic->setPixmap(QPixmap::fromImage(items[size_t(List.SelectedNo - 1)].Picture));
  ShowChosenName(QString::fromStdString(beat.Name));
  // The sound is read when its beat is first selected, since the duration comes from the held
  // wave. This keeps a reading of the library from loading every sound; the duration shown is that
  // of the trimmed sound, so at most 3.0.
  if (!beat.Loaded) LoadLibraryBeatWave(List, List.SelectedNo);
  DurLbl->setText(QString::fromStdString(platform::FormatNumber(BeatDuration(beat), "0.0")) +
                  " Sec");
  Grid.ShowFrame(drawn, QString::fromStdString(beat.Name));
  // Qt paints at once here instead of waiting for the event loop, so a clicked beat is seen as
  // chosen before GridMouseDown starts playing it.
  if (drawn) repaint();
}

void BeatSelFrm::GridMouseDown(int32_t hit, Qt::MouseButton button, QPoint global) {
  // A click beside the pictures keeps the old selection and only redraws. On a picture, either
  // button selects first, so the sound played or the menu opened belongs to the beat under the
  // mouse.
  if (hit >= 1) List.SelectedNo = hit;
  RefreshShowAllPic();
  if (hit < 1) return;
  if (button == Qt::LeftButton) PlaySelectedBeat();
  if (button == Qt::RightButton) PopPosiMnu->popup(global);
}

void BeatSelFrm::AddBeat() {
  RunFileCommand("Error adding beat", [this] { AddChosenBeat(); });
}

// Both files are chosen and the picture is decoded before anything is written to the beats folder,
// so cancelling either dialog or choosing an unreadable picture adds nothing there. Errors thrown
// on the way end up in AddBeat's RunFileCommand.
void BeatSelFrm::AddChosenBeat() {
  ShowHelpClue("Choose a wav file and small (32x32) bmp picture file");
  if (!AddHintsShown) ShowMessage("Select a .wav file to add as a new beat.", "", "");
  const std::optional<platform::ui::FileDialogChoice> wave =
      platform::ui::ChooseFile({.Title = "Please select a .wav file to use",
                                .InitDir = ReadSetting("General", kWaveFolderKey, ""),
                                .Filter = "Wave files(*.wav)|*.wav|All files|*.*",
                                .DefaultExt = "wav"},
                               this);
  if (!wave) {
    ShowHelpClue("");
    return;
  }
  const WaveType header = LoadWaveFile(wave->Path, true);
  // A length of zero is taken as a file that could not be read, and it also turns away a wave
  // without samples.
  if (header.Length == 0) {
    ShowHelpClue("");
    ShowMessage("Failed to load wav file.", "", "");
    return;
  }
  // Remembered as soon as the wave is accepted, so the folder is kept even if the picture dialog
  // is then cancelled.
  if (const std::optional<std::string> folder = FolderOf(wave->Path)) {
    WriteSetting("General", kWaveFolderKey, *folder);
  }
  // 220500 samples at 44100 a second make 5 seconds and bring up the note. The file is still
  // copied whole; the cut happens each time LoadLibraryBeatWave reads it.
  const float seconds = header.SampleRate > 0 ? float(header.Length) / float(header.SampleRate) : 0;
  if (seconds > 3) {
    ShowMessage(
        "The duration of this file is " + platform::ShortestFloatText(seconds) + " seconds,",
        "This will be trimmed to 3 seconds.", "");
  }
  if (!AddHintsShown) {
    ShowMessage("Now select a picture (32x32) file to use for this new beat.", "", "");
  }
  const std::optional<platform::ui::FileDialogChoice> picture = platform::ui::ChooseFile(
      {.Title = "Please select a picture file (32x32) to use",
       .InitDir = ReadSetting("General", kPictureFolderKey, KidsFolder + "Stars/"),
       .Filter = "Picture files(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|All files|*.*",
       .DefaultExt = "bmp"},
      this);
  if (!picture) {
    ShowHelpClue("");
    return;
  }
  const QImage ProcessPic = BeatPictureOf(picture->Path);
  if (const std::optional<std::string> folder = FolderOf(picture->Path)) {
    WriteSetting("General", kPictureFolderKey, *folder);
  }
  const std::string title = WaveTitle(wave->FileTitle);
  // If "Boom.wav" is taken, target becomes "New1Boom.wav", old_name "boom" and new_name
  // "new1boom"; the two differing names later trigger the note to the child.
  const std::string target = FreeBeatFileName(title);
  const std::string old_name = LowerStem(title);
  const std::string new_name = LowerStem(target);
  CopyIntoBeatsFolder(wave->Path, target);
  // The picture must share the wave's stem or the beat would not be paired and listed:
  // "New1Boom.wav" gets "New1Boom.bmp". A file already at that path is removed before the new one
  // is saved.
  const std::string picture_path = BeatsFolder + target.substr(0, target.size() - 3) + "bmp";
  if (!DeleteFileIfExists(picture_path)) throw platform::FileError(EACCES);
  if (!ProcessPic.save(QString::fromStdString(picture_path), "BMP")) {
    throw platform::AppError(platform::ErrorNumber::PathFileAccessError);
  }
  // Set only after both files are in place, so an Add that was cancelled or failed shows the
  // guiding notes again next time.
  AddHintsShown = true;
  // The new beat's place is not known before the list is sorted again, so it is selected by name:
  // -1 makes the next reading look for ReselectName.
  List.SelectedNo = -1;
  List.ReselectName = new_name;
  if (new_name != old_name) {
    ShowHelpClue("");
    ShowMessage("\"" + old_name + "\" already exists", "New beat is added as " + new_name, "");
  }
  // Saves moves made since the last write; without this the reading that follows would bring back
  // the older order. The new beat is not in the list yet, so it is not among the names written.
  WriteBeatOrder(List);
  LoadBeatFiles();
}

void BeatSelFrm::DeleteBeat() {
  if (!HasSelection()) {
    ShowHelpClue("Click on a picture to select a beat");
    ShowMessage("Select a beat to delete.", "", "");
    ShowHelpClue("");
    return;
  }
  RunFileCommand("Error deleting beat", [this] {
    ShowHelpClue("This will delete the selected beat");
    const std::string name = List.BeatLibrary[List.SelectedNo].Name;
    if (List.IsOriginal[List.SelectedNo] != 0) {
      ShowHelpClue("Blue bordered are originals, red bordered are your new beats");
      ShowMessage("This an original Beat from Quillavant", "It can not be deleted.", "");
      ShowHelpClue("");
      return;
    }
    ShowHelpClue("Click Yes to delete, No to keep");
    if (AskYesNo("Are you sure to delete this Beat?", "Beat name: " + name,
                 " Confirm Delete Beat") != 1) {
      return;
    }
    ShowHelpClue("");
    // Deleting the last beat, 5 of 5, moves the selection to 4, which still exists afterwards. Any
    // other place is kept and then shows the beat that followed. A library's only beat gives 0.
    if (List.SelectedNo == List.BeatLibraryCount) List.SelectedNo = List.SelectedNo - 1;
    DeleteBeatFiles(name);
    // The list still contains the deleted beat here, so its name is written too. The reading drops
    // it, because a beat is listed only while its files are there. As in Add, the write keeps
    // unsaved moves.
    WriteBeatOrder(List);
    LoadBeatFiles();
  });
}

void BeatSelFrm::RenameBeat() {
  if (!HasSelection()) {
    ShowHelpClue("Click on a picture to select a beat");
    ShowMessage("Select a beat to rename.", "", "");
    ShowHelpClue("");
    return;
  }
  RunFileCommand("Error renaming beat", [this] {
    BeatType& beat = List.BeatLibrary[List.SelectedNo];
    if (List.IsOriginal[List.SelectedNo] != 0) {
      ShowHelpClue("Can not rename");
      ShowMessage("\"" + beat.Name + "\" is an original Beat from Quillavant",
                  "Renaming is not possible.", "");
      ShowHelpClue("");
      return;
    }
    ShowHelpClue("Enter a new name for this beat");
    std::string new_name = AskText(beat.Name, "Enter the new name", "", "");
    // An empty answer leaves the beat as it is.
    if (new_name.empty()) return;
    MakeValidFileName(new_name);
    // Compared after MakeValidFileName, because that call may alter the text. The list's name is
    // lower case, so typing "Boom" for "boom" counts as a change and renames the files, though the
    // list shows "boom" again after the reading.
    if (new_name == beat.Name) return;
    RenameBeatFile(beat.Name, new_name, ".wav");
    RenameBeatFile(beat.Name, new_name, ".bmp");
    // The new name goes into the list before the order is written, so the beat keeps its place
    // under that name. The reference beat points into the list and must not be used after
    // LoadBeatFiles, which rebuilds it.
    beat.Name = new_name;
    WriteBeatOrder(List);
    List.SelectedNo = -1;
    List.ReselectName = new_name;
    LoadBeatFiles();
  });
}

void BeatSelFrm::Move(int index) {
  const int32_t target = LibraryMoveTarget(index, List.SelectedNo, List.BeatLibraryCount);
  // A target of 0 means there is nowhere to move, and nothing is redrawn.
  if (target == 0) return;
  SwapLibraryBeats(List, List.SelectedNo, target);
  // The selection follows the moved beat to its new place. The order file is not touched here, so
  // Cancel does not save the move.
  List.SelectedNo = target;
  RefreshShowAllPic();
}

void BeatSelFrm::TestPlayWithCheck() {
  if (List.SelectedNo != 0 && List.SelectedNo <= List.BeatLibraryCount) {
    PlaySelectedBeat();
    return;
  }
  ShowHelpClue("Click on a picture to select a beat");
  ShowMessage("Select a Beat first.", "", "");
  ShowHelpClue("");
}

void BeatSelFrm::PlaySelectedBeat() {
  if (!HasSelection()) return;
  BeatType& beat = List.BeatLibrary[List.SelectedNo];
  if (!beat.Loaded) LoadLibraryBeatWave(List, List.SelectedNo);
  // A copy is played, so the sound does not depend on the list entry staying as it is during the
  // call.
  const WaveType wave = beat.Wave;
  PlayWave(wave, "Playing Beat", false);
}

void BeatSelFrm::Ok() {
  StopPlay();
  WriteBeatOrder(List);
  if (HasSelection()) {
    ChosenOk = true;
    // The name has to be taken before SelectedNo is cleared below. With 0 there, the next reading
    // selects by ChosenName, so the window opens on this beat if it still exists.
    List.ChosenName = List.BeatLibrary[List.SelectedNo].Name;
  }
  List.SelectedNo = 0;
  ShowHelpClue("");
  Grid.BlinkSelectedTimer.stop();
  hide();
}

// Leaves List.ChosenName and the order file as they were. Beats already added, renamed or deleted
// stay so, since those commands worked on the files directly.
void BeatSelFrm::Cancel() {
  StopPlay();
  ChosenOk = false;
  ShowHelpClue("");
  List.SelectedNo = 0;
  // The window is only hidden and not destroyed, so the blinking has to be stopped explicitly.
  Grid.BlinkSelectedTimer.stop();
  hide();
}

}  // namespace totloom
