// The collection window's collection files: the collection saved as the default instrument list.
#include <QPushButton>

#include "composer/collection/wav_src_frm.h"
#include "composer/files/open_save_class.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "shared_windows/status_frm.h"

namespace songloom {

using namespace platform;

namespace {

// The default instrument list that new songs start from.
std::string DefaultCollectionPath() {
  return ProgramFolder() + "/Default.QvCol";
}

}  // namespace

void WavSrcFrm::SaveBtn_Click() {
  const MsgAnswer answer = ShowMessage(
      "This will save the Default/Common Instrument List\r\n"
      "that will be used with all composer files.\r\n"
      "Are you sure to overwrite it?",
      "", MsgButtons::YesNo);
  if (answer == MsgAnswer::Yes) SaveDefaultList();
}

void WavSrcFrm::SaveDefaultList() {
  Outcome saved;
  try {
    saved = OpenSaveClass(shared_windows::Status_Frm::Instance())
                .Save_Collection(DefaultCollectionPath());
  } catch (const AppError& error) {
    saved = Outcome::Failure(error.Description);
  }
  if (!saved) {
    ShowMessage(saved.Reason, "Error saving default collection");
    return;
  }
  state_.Collection_ModifiedAgain = false;
  state_.DefaultListChanged = false;
  SaveBtn->setEnabled(false);
}

}  // namespace songloom
