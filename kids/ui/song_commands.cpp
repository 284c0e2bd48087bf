// MainFrm's song commands: New, Open, Save, the title change (its button and the four title
// labels) and the e-mail.
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <exception>
#include <functional>

#include "kids/engine/file_helpers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_library.h"
#include "kids/engine/song_mail.h"
#include "kids/engine/song_model.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/song_sel_frm.h"
#include "kids/ui/song_title_frm.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/text.h"

namespace totloom {

namespace {

// A click (the release) on a watched label runs the command.
class LabelClicks final : public QObject {
 public:
  LabelClicks(QObject* parent, std::function<void()> command)
      : QObject(parent), command_(std::move(command)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) command_();
    return false;
  }

 private:
  std::function<void()> command_;
};

void ShowCommandError(const char* error, const std::string& reason) {
  platform::ShowMessage(std::string(error) + "\n" + reason, kProgramTitle);
}

// Runs a command; a run-time error inside it ends it with the command's error text and reason.
template <typename Command>
void RunCommand(const char* error, Command command) {
  try {
    command();
  } catch (const platform::AppError& failure) {
    ShowCommandError(error, failure.Description);
  } catch (const std::exception& failure) {
    ShowCommandError(error, failure.what());
  }
}

constexpr char kNewError[] = "Error making new file";
constexpr char kOpenError[] = "Error Opening file";
constexpr char kSaveError[] = "Error Saving file";

}  // namespace

void MainFrm::WireSongCommands() {
  NewBtn->OnClick = [this] { NewBtn_Click(); };
  OpenBtn->OnClick = [this] { OpenBtn_Click(); };
  SaveBtn->OnClick = [this] { SaveBtn_Click(); };
  SongTitleChgBtn->OnClick = [this] { SongTitleChgBtn_Click(); };
  EmailBtn->OnClick = [this] { EmailBtn_Click(); };
  auto* clicks = new LabelClicks(this, [this] { SongTitleChgBtn_Click(); });
  for (QLabel* label : {SngTitleLbl, SngTitle2Lbl, SngCreateLbl, SngCreate2Lbl}) {
    label->installEventFilter(clicks);
  }
}

bool MainFrm::MayReplaceSong(const char* error) {
  std::string failure;
  if (!AskSaveChanges(&failure)) {
    if (!failure.empty()) ShowCommandError(error, failure);
    return false;
  }
  ShowHelpClue("");
  StopPlay();
  return true;
}

void MainFrm::SongReplaced() {
  DrawTracksAll();
  UpdateTempoSliderValue();
  UpdateSongTitle();
  KidsSongChanged = false;
}

void MainFrm::NewBtn_Click() {
  RunCommand(kNewError, [this] {
    if (!MayReplaceSong(kNewError)) return;
    NewSong();
    SongFileName.clear();
    SongReplaced();
  });
}

void MainFrm::OpenBtn_Click() {
  RunCommand(kOpenError, [this] {
    if (!MayReplaceSong(kOpenError)) return;
    SongSelFrm chooser(this);
    chooser.InitilizeThisWindow(kOpenMode);
    chooser.SongChosen = false;
    chooser.OpenSongFile = SongFileName;
    chooser.exec();
    SongFileName = chooser.OpenSongFile;
    if (!chooser.SongChosen) return;
    const std::string path = SongFilePath(chooser.ChosenSongName);
    // A song whose file has gone meanwhile is passed over; a file that does not load leaves the
    // open song as it was, after the reader's own message.
    if (!FileExists(path) || !OpenSaveClass().Load_Song(path)) return;
    CurSong.Title = chooser.ChosenSongName;
    SongFileName = chooser.ChosenSongName;
    SongReplaced();
  });
}

void MainFrm::SaveBtn_Click() {
  RunCommand(kSaveError, [this] {
    ShowHelpClue("");
    SongSelFrm chooser(this);
    chooser.InitilizeThisWindow(kSaveMode);
    chooser.SongNameTxt->setText(QString::fromStdString(CurSong.Title));
    chooser.SongChosen = false;
    chooser.OpenSongFile = SongFileName;
    chooser.exec();
    // The chooser's Rename and Delete may have moved the open song's file, even when it was
    // cancelled.
    SongFileName = chooser.OpenSongFile;
    if (!chooser.SongChosen) return;
    const std::string title = chooser.SongNameTxt->text().toStdString();
    // The chooser asks before another song is replaced, but takes the open song's title at once:
    // a title changed to another song's name names that song's file.
    if (EqualNoCase(title, CurSong.Title) && !MayWriteSongFile(title)) return;
    CurSong.Title = title;
    if (const platform::Outcome saved = SaveSongAs(title); !saved) {
      ShowCommandError(kSaveError, saved.Reason);
      return;
    }
    UpdateSongTitle();
    ShowMessage("Good!", "Your song \"" + CurSong.Title + "\" is saved.", "");
  });
}

void MainFrm::SongTitleChgBtn_Click() {
  ShowHelpClue("");
  SongTitleFrm dialog(this);
  dialog.setWindowTitle(" Change Song Title");
  dialog.TitleAccepted = false;
  dialog.NameTxt->setText(QString::fromStdString(CurSong.Title));
  dialog.CreatedTxt->setText(QString::fromStdString(CurSong.CreatedBy));
  dialog.exec();
  if (!dialog.TitleAccepted) return;
  const std::string title = dialog.NameTxt->text().toStdString();
  const std::string creator = dialog.CreatedTxt->text().toStdString();
  if (title == CurSong.Title && creator == CurSong.CreatedBy) return;
  CurSong.Title = title;
  CurSong.CreatedBy = creator;
  UpdateSongTitle();
  KidsSongChanged = true;
}

void MainFrm::EmailBtn_Click() {
  EmailSong(WindowToken(), ReadSetting("General", "EmailSongPage", TOTLOOM_MAIL_PAGE));
}

}  // namespace totloom
