// MainFrm's save-changes prompt and its exit: the window's place written back, the sound driver
// off, the program ended.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_library.h"
#include "kids/engine/song_model.h"
#include "kids/ui/kids_boxes.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/main_frm_layout.h"
#include "kids/ui/song_sel_frm.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/help_window.h"

namespace totloom {

namespace {

// Gives the "first,second" text, both numbers scaled from pixels to twips, that PlaceMainWindow
// splits at its comma.
std::string TwipsPair(int first, int second) {
  return std::to_string(first * kTwipsPerPixel) + "," + std::to_string(second * kTwipsPerPixel);
}

}  // namespace

// True means the caller may go on: nothing was changed, the answer was 1, or the save worked.
// False covers an unanswered box, a refused overwrite and a failed save; only the failed save
// fills failure, which is how closeEvent tells an error from a change of mind.
bool MainFrm::AskSaveChanges(std::string* failure) {
  if (!KidsSongChanged) {
    ShowHelpClue("");
    return true;
  }
  ShowHelpClue("This Song is changed, say \"Yes\" to save if you need it");
  int32_t result = 0;
  {
    KidsBox box(BoxKind::SaveConfirmFrm, this);
    // Zero is neither answer, so a box that ends without setting a result returns false below.
    box.DialogResult = 0;
    // A long title wraps under the question, as wide as it.
    box.SetText(1, QString::fromStdString(CurSong.Title), box.width() - 2 * box.Labels[1]->x());
    box.FitToTexts();
    box.exec();
    result = box.DialogResult;
  }
  ShowHelpClue("");
  // Answer 1 goes on without saving and leaves KidsSongChanged set.
  if (result == 1) return true;
  if (result != 2 || !MayWriteSongFile(CurSong.Title)) return false;
  const platform::Outcome saved = SaveSongAs(CurSong.Title);
  if (!saved && failure != nullptr) *failure = saved.Reason;
  return saved.Ok;
}

// Asks only when the title belongs to some other existing file; the open song's own name, compared
// without regard to case, is rewritten without a question.
bool MainFrm::MayWriteSongFile(const std::string& title) {
  if (!SongFileExists(title) || platform::EqualNoCase(title, SongFileName)) return true;
  return AskOverwriteSong(title);
}

platform::Outcome MainFrm::SaveSongAs(const std::string& title) {
  const platform::Outcome saved = OpenSaveClass().Save_Song(SongFilePath(title));
  // The name and the changed flag move only after a successful save, so a failed one still counts
  // as unsaved at the next close.
  if (saved) {
    SongFileName = title;
    KidsSongChanged = false;
  }
  return saved;
}

void MainFrm::closeEvent(QCloseEvent* event) {
  std::string failure;
  if (!AskSaveChanges(&failure)) {
    // A song that could not be saved keeps the window open, so nothing is lost.
    if (!failure.empty()) platform::ShowMessage("Error Saving file\n" + failure, "Totloom");
    event->ignore();
    return;
  }
  ShowHelpClue("");
  platform::ui::BusyCursor().ShowBusy();
  // Maximised is tested first. PlaceMainWindow looks only for 2, so a stored 1 opens the window
  // unmaximised.
  const int32_t state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  WriteSetting(kMainWindowSection, "WindowState", platform::Str(state));
  // A maximised or minimised window leaves the stored place and size as they were, which keeps the
  // last normal ones for the next start.
  if (state == 0) {
    WriteSetting(kMainWindowSection, "Position", TwipsPair(x(), y()));
    WriteSetting(kMainWindowSection, "Size", TwipsPair(width(), height()));
  }
  SetSoundDriver(false);
  platform::ui::BindHelpFolder("", 100);
  ReleasePlayer();
  PlayPosTimer.stop();
  TrackTitlePlayTimer.stop();
  event->accept();
  QApplication::exit(0);
}

}  // namespace totloom
