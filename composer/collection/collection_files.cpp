// The collection window's collection files: another collection opened in place of the song's,
// the collection saved under a name or as the default instrument list.
#include <QPushButton>
#include <functional>
#include <optional>

#include "composer/collection/wav_src_frm.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/random_id.h"
#include "composer/engine/song.h"
#include "composer/files/open_save_class.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "platform/ui/file_dialog.h"
#include "shared_windows/status_frm.h"

namespace songloom {

using namespace platform;

namespace {

// Opens and saves collection files for the window's buttons. Each operation runs inside Reported,
// which turns a raised AppError and a returned failure into the same message; a cancelled dialog
// or a declined question counts as success and so stays silent. Opening replaces the collection in
// memory, then renews the item ids, the lists and the mixer's tracks. All saves end in
// SaveCollection, and only SaveDefaultList also resets the marks of unsaved edits.
constexpr char kFilter[] = "Quillavant Wave Collection File (*.QvCol)|*.QvCol";

// The default instrument list that new songs start from.
std::string DefaultCollectionPath() {
  return ProgramFolder() + "/Default.QvCol";
}

bool EndsNoCase(const std::string& text, const std::string& end) {
  // The length is tested first because the subtraction is unsigned: for a text shorter than the
  // ending it would wrap round and substr would throw.
  return text.size() >= end.size() && EqualNoCase(text.substr(text.size() - end.size()), end);
}

// The name chosen in the collection file dialog, a ".qvc" ending completed; nothing when the
// dialog was cancelled.
std::optional<std::string> ChooseCollectionFile(ui::FileDialogKind kind, const char* title,
                                                QWidget* parent) {
  const std::optional<ui::FileDialogChoice> choice = ui::ChooseFile(
      {.Kind = kind, .Title = title, .Filter = kFilter, .DefaultExt = "QvCol"}, parent);
  if (!choice) return std::nullopt;
  std::string name = choice->Path;
  // "drums.qvc" becomes "drums.qvcol". The test ignores case, and a name that already ends in
  // ".QvCol" does not match it and stays as it is.
  if (EndsNoCase(name, ".qvc")) name += "ol";
  return name;
}

// Runs one file operation: a failure, raised or returned, is shown under the operation's title.
// True when the operation succeeded.
bool Reported(const char* title, const std::function<Outcome()>& operation) {
  // The result tells a caller whether to go on, as SaveDefaultList does; the open and save buttons
  // need only the message.
  Outcome outcome;
  try {
    outcome = operation();
  } catch (const AppError& error) {
    outcome = Outcome::Failure(error.Description);
  }
  if (!outcome) ShowMessage(outcome.Reason, title);
  return outcome.Ok;
}

Outcome SaveCollection(const std::string& path) {
  return OpenSaveClass(shared_windows::Status_Frm::Instance()).Save_Collection(path);
}

}  // namespace

void WavSrcFrm::CollOpenBtn_Click() {
  Reported("Error Opening Collection", [this] {
    const MsgAnswer answer = ShowMessage(
        "If you load another collection, all used sound source will be changed.\r\n"
        "The respective files from new collection will be used.\r\n"
        "So your complete music may be different.\r\n\r\n"
        "In most cases opening a collection is done while creating a new file.\r\n"
        "Are you sure to load a new collection file ignoring the usage of existion collection?",
        "Load Collection", MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) return Outcome::Success();
    const std::optional<std::string> name = ChooseCollectionFile(
        ui::FileDialogKind::Open, "Select a wave collection file to open", this);
    if (!name) return Outcome::Success();
    // Checked after the ending was completed, and without regard to case. The message here is the
    // whole report, so success is returned to keep Reported from showing a second one.
    if (!EndsNoCase(*name, ".qvcol")) {
      ShowMessage("File name extension is different", "");
      return Outcome::Success();
    }
    // The reader says itself what went wrong; the window shows what the collection is now.
    OpenSaveClass(shared_windows::Status_Frm::Instance()).Load_Collection(*name);
    // Runs over whatever the collection holds after the reader returns, giving each item a new id
    // before the lists are rebuilt and the tracks sent.
    for (int32_t g = 1; g <= Collection.GroupCount; ++g) {
      CollectionGroupType& group = Collection.Groups[g];
      for (int32_t i = 1; i <= group.ItemCount; ++i) group.Items[i].RandomId = Get_RandomId();
    }
    RefreshCollections();
    SongChanged = true;
    Mixer_SendAllTracks();
    return Outcome::Success();
  });
}

void WavSrcFrm::CollSaveBtn_Click() {
  Reported("Error saving collection", [this] {
    const std::optional<std::string> name = ChooseCollectionFile(
        ui::FileDialogKind::Save, "Select a wave collection file name to save", this);
    if (!name) return Outcome::Success();
    // The question comes only when the chosen path equals the default one exactly, letter case
    // included. Any other name goes straight to the save.
    if (*name == DefaultCollectionPath() &&
        ShowMessage("This file " + *name +
                        " is the default collection\r\nthat will be used with every new "
                        "file\r\nAre you sure to overwrite it?",
                    "", MsgButtons::YesNo) != MsgAnswer::Yes) {
      return Outcome::Success();
    }
    return SaveCollection(*name);
  });
}

// Writes the same file as SaveBtn_Click but without a question.
void WavSrcFrm::CollSaveDefBtn_Click() {
  Reported("Error saving Instrument List", [] { return SaveCollection(DefaultCollectionPath()); });
}

void WavSrcFrm::SaveBtn_Click() {
  const MsgAnswer answer = ShowMessage(
      "This will save the Default/Common Instrument List\r\n"
      "that will be used with all composer files.\r\n"
      "Are you sure to overwrite it?",
      "", MsgButtons::YesNo);
  if (answer == MsgAnswer::Yes) SaveDefaultList();
}

// Asks nothing itself; the confirmation lies with the caller. A failed save returns early, so the
// flags stay set and SaveBtn stays enabled for another try.
void WavSrcFrm::SaveDefaultList() {
  if (!Reported("Error saving default collection",
                [] { return SaveCollection(DefaultCollectionPath()); })) {
    return;
  }
  state_.Collection_ModifiedAgain = false;
  state_.DefaultListChanged = false;
  SaveBtn->setEnabled(false);
}

}  // namespace songloom
