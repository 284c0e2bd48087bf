// SongSelFrm: its controls and modes, the song list, OK, Copy, Delete, Rename, Cancel, Help and
// the help clues.
#include "kids/ui/song_sel_frm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/song_library.h"
#include "kids/engine/song_model.h"
#include "kids/ui/dialog_keys.h"
#include "kids/ui/kids_look.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "platform/ui/help_window.h"

namespace totloom {

using namespace platform;

namespace {

// What each mode makes of the window.
struct ModeLook {
  const char* Caption;
  const char* ListTitle;
  int ListTop;
  int ListHeight;
  // 24 above ListTop in both modes, so the title keeps its distance from the list.
  int ListTitleTop;
  // Decides whether the name box, its two labels and the two export buttons are shown.
  bool SaveControls;
  int HelpTopic;
  const char* OkClue;
  const char* ListClue;
  const char* Placeholder;
};

// Row 0 is the Open look and row 1 the Save look, the order LookOf relies on. Without a name box
// below it the Open list reaches down to 56 + 257 = 313; the Save list ends at 44 + 211 = 255,
// above the label at 268.
constexpr ModeLook kModes[] = {
    {.Caption = " Open song",
     .ListTitle = " Select a song and click OK to open",
     .ListTop = 56,
     .ListHeight = 257,
     .ListTitleTop = 32,
     .SaveControls = false,
     .HelpTopic = 230,
     .OkClue = "Click Ok to open the selected song",
     .ListClue = "Click on a song name to select",
     .Placeholder = "No song found"},
    {.Caption = " Save song",
     .ListTitle = " List of available songs",
     .ListTop = 44,
     .ListHeight = 211,
     .ListTitleTop = 20,
     .SaveControls = true,
     .HelpTopic = 400,
     .OkClue = "Click Ok to save the song to the name entered",
     .ListClue = "List of available songs",
     .Placeholder = " "},
};

// A mode other than kSaveMode gets the Open look, so the index cannot leave the table.
const ModeLook& LookOf(int32_t mode) {
  return kModes[mode == kSaveMode ? 1 : 0];
}

constexpr char kNoSelectionClue[] = "Click on the song name in the list to select one";

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, QRect place,
                        const char* tip = nullptr) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  // QDialog gives its push buttons autoDefault, which lets Enter in a text box press one of them.
  // With it off, Enter is left to FocusedButtonKey in keyPressEvent.
  button->setAutoDefault(false);
  if (tip != nullptr) button->setToolTip(tip);
  return button;
}

// The system's message box for a failed file command: its error text and the reason.
void ShowFileError(const char* error, const std::string& reason) {
  ShowHelpClue("");
  // The qualified name picks the platform's box instead of the three-text ShowMessage used by the
  // other commands.
  platform::ShowMessage(std::string(error) + "\n" + reason, kProgramTitle);
}

}  // namespace

// Only the answer 1 counts as Yes; with another answer the existing song is kept.
bool AskOverwriteSong(const std::string& name) {
  ShowHelpClue("Recommended to click 'No' and then save with another name");
  const int32_t answer =
      AskYesNo("A song with this name already exists: " + name, "Do you wish to overwrite?", "");
  ShowHelpClue("");
  return answer == 1;
}

// Builds the controls with fixed places. The texts, places and visibility that depend on the mode,
// and the list itself, come later from InitilizeThisWindow.
SongSelFrm::SongSelFrm(QWidget* parent) : QDialog(parent, kDialogFlags) {
  setObjectName("SongSelFrm");
  setWindowTitle(" Open song");
  setFixedSize(475, 384);
  SetDialogLook(*this, 9.75);
  ListTitleLbl = MakeLabel(this, "ListTitleLbl", " Select a song and click OK", {12, 20, 223, 23});
  SngNmLst = new QListWidget(this);
  SngNmLst->setObjectName("SngNmLst");
  SngNmLst->setGeometry(12, 44, 329, 211);
  TextTitleLbl =
      MakeLabel(this, "TextTitleLbl", " Type song name here and click OK", {12, 268, 327, 27});
  SongNmLbl = MakeLabel(this, "SongNmLbl", "Song name:", {12, 296, 87, 27});
  SongNameTxt = new QLineEdit(this);
  SongNameTxt->setObjectName("SongNameTxt");
  SongNameTxt->setGeometry(100, 296, 241, 26);
  CopyBtn = MakeButton(this, "CopyBtn", "Copy", {360, 40, 102, 28}, "Copy a song");
  RenameBtn = MakeButton(this, "RenameBtn", "Rename", {360, 76, 102, 28}, "Rename a song");
  DeleteBtn = MakeButton(this, "DeleteBtn", "Delete", {360, 112, 102, 28}, "Delete a song");
  SavWmaBtn = MakeButton(this, "SavWmaBtn", "Save Music to\nWma file", {360, 172, 102, 51});
  SavWavBtn = MakeButton(this, "SavWavBtn", "Save Music to\nWav file", {360, 240, 102, 51},
                         "Save Song as (.wav) audio file");
  OkBtn = MakeButton(this, "OkBtn", "OK", {64, 336, 105, 32});
  CancelBtn = MakeButton(this, "CancelBtn", "Cancel", {184, 336, 105, 32});
  HelpBtn = MakeButton(this, "HelpBtn", "Help", {304, 336, 105, 32});
  // Tracking makes moves arrive without a pressed button, and the filter lets eventFilter turn
  // them into clues. The loop reaches only the children made so far, so a control created below it
  // would give no clue.
  for (QWidget* control : findChildren<QWidget*>()) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
  // The rows are drawn on the viewport, a widget of its own inside the list, and moves over them
  // arrive there.
  SngNmLst->viewport()->setMouseTracking(true);
  SngNmLst->viewport()->installEventFilter(this);
  // The selection is the list's choice: the current item that a list takes on with the focus
  // chooses nothing.
  connect(SngNmLst, &QListWidget::itemSelectionChanged, this, [this] { SngNmLst_Click(); });
  // A double-click on a song is its click followed by OK.
  connect(SngNmLst, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // With no songs the placeholder stands in row 0 and SongCount is 0, so a double-click on it
    // does not reach OK.
    if (SngNmLst->row(item) < SongCount) OkBtn_Click();
  });
  connect(SongNameTxt, &QLineEdit::textChanged, this, [this] { SongNameTxt_Change(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
  connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtn_Click(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtn_Click(); });
  connect(RenameBtn, &QPushButton::clicked, this, [this] { RenameBtn_Click(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtn_Click(); });
  ConnectExports();
}

// Turns the one window into the chooser for opening or for saving. SongChosen, OpenSongFile and
// the text in the name box keep their values, so they are the caller's to set.
void SongSelFrm::InitilizeThisWindow(int32_t mode) {
  // Stored before the list is filled, because FillSongList reads it to pick the placeholder.
  DialogMode = mode;
  const ModeLook& look = LookOf(mode);
  setWindowTitle(look.Caption);
  ListTitleLbl->setText(look.ListTitle);
  // The title grows with its text, as the list's width allows.
  ListTitleLbl->resize(std::clamp(ListTitleLbl->sizeHint().width(), 223, 329), 23);
  if (look.SaveControls) TextTitleLbl->setText(" Check the song name and Click OK to save");
  SngNmLst->setGeometry(12, look.ListTop, 329, look.ListHeight);
  ListTitleLbl->move(12, look.ListTitleTop);
  for (QWidget* control : std::initializer_list<QWidget*>{TextTitleLbl, SongNmLbl, SongNameTxt,
                                                          SavWavBtn, SavWmaBtn}) {
    control->setVisible(look.SaveControls);
  }
  setProperty(platform::ui::kHelpTopicProperty, look.HelpTopic);
  FillSongList();
}

// Rebuilds SongNames, SongCount and the list together, so that row r always shows song r + 1. The
// selection is lost with the old rows, so the commands that call this select a song again
// afterwards.
void SongSelFrm::FillSongList() {
  // Without the blocker, changes of the selection during the rebuild would run SngNmLst_Click and
  // could overwrite the name box. It lifts itself when the function returns.
  const QSignalBlocker quiet(SngNmLst);
  SngNmLst->clear();
  const std::vector<std::string> names = ListSongNames();
  SongCount = static_cast<int32_t>(names.size());
  SongNames.Redim(SongCount);
  for (int32_t k = 1; k <= SongCount; ++k) {
    // The array counts from 1 and the vector from 0: names[0] becomes SongNames[1].
    SongNames[k] = names[static_cast<size_t>(k - 1)];
    SngNmLst->addItem(QString::fromStdString(SongNames[k]));
  }
  // The placeholder is no song: every command sees it as no selection.
  if (SongCount == 0) SngNmLst->addItem(LookOf(DialogMode).Placeholder);
}

int32_t SongSelFrm::SelectedSong() const {
  const QList<QListWidgetItem*> selected = SngNmLst->selectedItems();
  const int32_t number = selected.isEmpty() ? 0 : SngNmLst->row(selected.front()) + 1;
  // The placeholder in row 0 gives number 1, but with SongCount 0 the range test turns it into 0,
  // the same answer as for an empty selection.
  return number >= 1 && number <= SongCount ? number : 0;
}

// Compares the paths and not the names, so two names that lead to one file count as the same song.
// An empty OpenSongFile means no file and matches nothing.
bool SongSelFrm::IsOpenSongFile(const std::string& name) const {
  return !OpenSongFile.empty() && SongFilePath(OpenSongFile) == SongFilePath(name);
}

void SongSelFrm::SelectSong(int32_t number) {
  if (number >= 1) {
    // A changed selection runs SngNmLst_Click, so selecting from the program also puts the song's
    // name into the name box.
    SngNmLst->setCurrentRow(number - 1);
  } else {
    SngNmLst->clearSelection();
  }
}

void SongSelFrm::Refuse(const std::string& clue, const std::string& message) {
  ShowHelpClue(clue);
  ShowMessage(message, "", "");
  ShowHelpClue("");
}

// Copies the picked song's name into the name box. The SongCount test keeps the placeholder's text
// out, and a cleared selection leaves the box as it was.
void SongSelFrm::SngNmLst_Click() {
  const QList<QListWidgetItem*> selected = SngNmLst->selectedItems();
  if (SongCount > 0 && !selected.isEmpty()) SongNameTxt->setText(selected.front()->text());
}

// Runs for typed text and for text set by the program. Its own setText calls it once more, and
// that pass ends at the comparison as long as MakeValidFileName leaves a valid name alone.
void SongSelFrm::SongNameTxt_Change() {
  std::string name = SongNameTxt->text().toStdString();
  MakeValidFileName(name);
  const QString cleaned = QString::fromStdString(name);
  if (cleaned == SongNameTxt->text()) return;
  // Read before setText, which sends the caret to the end; otherwise a correction in the middle of
  // a name would throw the typist out of place.
  const int caret = SongNameTxt->cursorPosition();
  SongNameTxt->setText(cleaned);
  SongNameTxt->setCursorPosition(caret);
}

// Open mode takes the selected song, Save mode the text of the name box, whatever is selected in
// the list. A refusal returns with the window still up and SongChosen unchanged; acceptance fills
// ChosenSongName before the window hides.
void SongSelFrm::OkBtn_Click() {
  ShowHelpClue("");
  if (DialogMode == kOpenMode) {
    const int32_t number = SelectedSong();
    if (number == 0) {
      Refuse(kNoSelectionClue, "Song not selected.");
      return;
    }
    ChosenSongName = SongNames[number];
    SongChosen = true;
    hide();
    return;
  }
  const std::string name = SongNameTxt->text().toStdString();
  // A name of blanks alone is refused. Trim serves this test only, and the name goes on with its
  // outer blanks.
  if (Trim(name).empty()) {
    Refuse("Type a name in song name text box", "Please enter a song name.");
    return;
  }
  if (!SongNameFits(name)) return;
  // Saving under the open song's own title asks nothing. Another name is compared without letter
  // case, so "my tune" asks about a listed "My Tune". One Yes is enough, hence the break; No goes
  // back to the window.
  if (!EqualNoCase(name, CurSong.Title)) {
    for (int32_t k = 1; k <= SongCount; ++k) {
      if (!EqualNoCase(name, SongNames[k])) continue;
      if (!AskOverwriteSong(name)) return;
      break;
    }
  }
  ChosenSongName = name;
  SongChosen = true;
  hide();
}

void SongSelFrm::CopyBtn_Click() {
  const int32_t number = SelectedSong();
  if (number == 0) {
    Refuse(kNoSelectionClue, "Select a song to copy");
    return;
  }
  // A copy of the text, because FillSongList rebuilds SongNames before the closing message uses
  // the name.
  const std::string name = SongNames[number];
  std::string copy_name;
  // Tries 1, 2, 3 and so on until the name is not listed. With "Waltz" and "Waltz1" in the list, a
  // copy of "Waltz" becomes "Waltz2" and a copy of "Waltz1" becomes "Waltz11". The list is finite,
  // so a free number is found.
  for (int64_t n = 1;; ++n) {
    copy_name = name + std::to_string(n);
    bool listed = false;
    for (int32_t k = 1; k <= SongCount && !listed; ++k)
      listed = EqualNoCase(copy_name, SongNames[k]);
    if (!listed) break;
  }
  if (const Outcome copied = CopySongFile(name, copy_name); !copied) {
    ShowFileError("Error Copying file", copied.Reason);
    return;
  }
  FillSongList();
  // Selects the same row number as before, capped in case the fresh list is shorter; 0 clears the
  // selection.
  SelectSong(std::min(number, SongCount));
  ShowMessage("The song \"" + name + "\"", "is copied to \"" + copy_name + "\"", "");
}

void SongSelFrm::DeleteBtn_Click() {
  int32_t number = SelectedSong();
  if (number == 0) {
    Refuse(kNoSelectionClue, "Select a song to delete.");
    return;
  }
  ShowHelpClue("Click Yes to delete, No to keep");
  if (AskYesNo("Do you want to delete this song?", SongNames[number], "") == 1) {
    // Settled while the file still exists, since SongFilePath may answer differently once it is
    // gone.
    const bool open_song = IsOpenSongFile(SongNames[number]);
    // The record is emptied only when DeleteFileIfExists reports success; after a failure the open
    // song keeps its file.
    if (DeleteFileIfExists(SongFilePath(SongNames[number])) && open_song) OpenSongFile.clear();
    FillSongList();
    // Deleting song 5 of 5 leaves SongCount at 4 and selects song 4. Deleting the last remaining
    // song leaves 0, and nothing is selected.
    number = std::min(number, SongCount);
    if (number >= 1) SelectSong(number);
  }
  ShowHelpClue("");
}

void SongSelFrm::RenameBtn_Click() {
  const int32_t number = SelectedSong();
  if (number == 0) {
    Refuse(kNoSelectionClue, "Select a song to rename.");
    return;
  }
  const std::string name = SongNames[number];
  std::string new_name = AskText(name, "Enter the new name:", "", "");
  // An empty answer ends the command without a message.
  if (new_name.empty()) return;
  // Cleaned before the checks, so that they test the name the file will really get.
  MakeValidFileName(new_name);
  if (!SongNameFits(new_name)) return;
  // The song's own name is in the list as well, so a change of letter case alone, "waltz" to
  // "Waltz", counts as a duplicate.
  for (int32_t k = 1; k <= SongCount; ++k) {
    if (EqualNoCase(new_name, SongNames[k])) {
      ShowMessage("A song with this name already exists", new_name, "Rename Failed");
      return;
    }
  }
  // Known before the rename: afterwards the old name may find another file.
  const bool open_song = IsOpenSongFile(name);
  // A failed rename returns before OpenSongFile, the list and the selection are touched.
  if (const Outcome renamed = RenameSongFile(name, new_name); !renamed) {
    ShowFileError("Error Renaming file", renamed.Reason);
    return;
  }
  if (open_song) OpenSongFile = new_name;
  FillSongList();
  // The new name may stand in another row than the old one, so it is searched for in the fresh
  // list. If it is not found, nothing is selected.
  for (int32_t k = 1; k <= SongCount; ++k) {
    if (SongNames[k] == new_name) {
      SelectSong(k);
      return;
    }
  }
}

// SongChosen is left alone, so the false set by the caller tells it that no name was accepted.
void SongSelFrm::CancelBtn_Click() {
  ShowHelpClue("");
  hide();
}

void SongSelFrm::HelpBtn_Click() {
  // The topic is put on the button because the F1 key is sent there, and it is set at each press
  // because the mode may have changed.
  HelpBtn->setProperty(platform::ui::kHelpTopicProperty, LookOf(DialogMode).HelpTopic);
  HelpBtn->setFocus();
  platform::ui::SendF1(HelpBtn);
}

// Only looks at mouse moves and passes each event on to QDialog, so no control loses input. A
// control without a branch, such as the export buttons, leaves the current clue standing.
bool SongSelFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return QDialog::eventFilter(watched, event);
  const ModeLook& look = LookOf(DialogMode);
  if (watched == CopyBtn) {
    ShowHelpClue("Copy button, select a song and use this button to copy it to make one more");
  } else if (watched == DeleteBtn) {
    ShowHelpClue("Delete button, select a song and use this button to delete it");
  } else if (watched == RenameBtn) {
    ShowHelpClue("Rename button, select a song and use this button to change it's name");
  } else if (watched == OkBtn) {
    ShowHelpClue(look.OkClue);
  } else if (watched == SngNmLst || watched == SngNmLst->viewport()) {
    ShowHelpClue(look.ListClue);
  } else if (watched == SongNameTxt) {
    ShowHelpClue("Type your song name here");
  } else if (watched == CancelBtn || watched == HelpBtn || watched == ListTitleLbl ||
             watched == SongNmLbl || watched == TextTitleLbl) {
    ShowHelpClue("");
  }
  return QDialog::eventFilter(watched, event);
}

void SongSelFrm::mouseMoveEvent(QMouseEvent* event) {
  // Moves over a control come here too once the control has passed them on.
  if (childAt(event->position().toPoint()) == nullptr) ShowHelpClue("");
}

// FocusedButtonKey gets the key first, and QDialog sees only what it declines.
void SongSelFrm::keyPressEvent(QKeyEvent* event) {
  if (!FocusedButtonKey(*this, event)) QDialog::keyPressEvent(event);
}

// The close box takes the same path as Cancel, so the clue is cleared and no name is accepted.
void SongSelFrm::closeEvent(QCloseEvent* event) {
  CancelBtn_Click();
  QDialog::closeEvent(event);
}

}  // namespace totloom
