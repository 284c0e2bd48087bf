// The main window's file commands: new, open, merge, open recent, save, save as, and the mixed
// song saved as a wave file.
#include <QAction>
#include <algorithm>
#include <cctype>

#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/files/open_save_class.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/song_info_frm.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "platform/ui/file_dialog.h"
#include "shared_windows/status_frm.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_file.h"

namespace songloom {

using shared_windows::Status_Frm;
using namespace platform::ui;

namespace {

constexpr char kNewSongName[] = "New.QvCmp";
constexpr char kSongFilter[] = "Quillavant Composer file (*.QvCmp)|*.QvCmp|All files (*.*)|*.*";
constexpr char kWaveFilter[] = "Wave file (*.Wav)|*.Wav|All files (*.*)|*.*";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A dialog's choice as the commands take it: a name typed with ".qvc" becomes ".qvcmp", and the
// chosen folder becomes the song folder.
FileDialogChoice TakeChoice(FileDialogChoice choice) {
  if (EndsWith(Lower(choice.Path), ".qvc")) {
    choice.Path += "mp";
    choice.FileTitle += "mp";
  }
  const std::size_t cut =
      choice.Path.size() - std::min(choice.Path.size(), choice.FileTitle.size() + 1);
  LastSongDir = choice.Path.substr(0, cut);
  return choice;
}

std::string FileTitleOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ShowErrorAndEnd(const std::string& description, const std::string& title) {
  Status_Frm::Instance().Hide();
  ShowMessage(description, title);
}

}  // namespace

void Mother_Frm::WireFileMenu() {
  const auto on = [this](const char* name, int16_t index, auto handler) {
    connect(Menus.Item(name, index), &QAction::triggered, this, handler);
  };
  on("New_Mnu", -1, [this] { CreateNewSong(false); });
  on("Close_Mnu", -1, [this] { CreateNewSong(false); });
  on("Open_Mnu", 1, [this] { OpenOrMergeOrRecentFile(1, 0); });
  on("Open_Mnu", 2, [this] { OpenOrMergeOrRecentFile(2, 0); });
  for (int16_t mode : {0, 1, 2}) on("Save_as_Mnu", mode, [this, mode] { SaveOrSaveAsFile(mode); });
  on("Exit_Mnu", -1, [this] { close(); });
}

void Mother_Frm::CreateNewSong(bool Quiet) {
  ValidateTrackWindows();
  if (!AskToSave("Do you want to save it before creating new?")) return;
  StopPlaying();
  Song_New(Song);
  try {
    Mixer_RefreshSong(nullptr);
  } catch (const std::exception& error) {
    // The song is new whatever the mixing server meets: the window's file name follows it, so a
    // later Save cannot write the new song over the old file.
    ShowMessage(error.what(), "");
  }
  Song.CurTrack = 1;
  RefreshComposerWindows();
  if (Quiet) Song.ShowInfoOnOpen = 0;
  if (Song.ShowInfoOnOpen == 1) ShowSongInfo(this);
  SongFilePath.clear();
  SongFileName = kNewSongName;
  OutputWaveName.clear();
  ShowCaption();
  SongChanged = false;
}

void Mother_Frm::OpenOrMergeOrRecentFile(int16_t Mode, int16_t RecentNo) {
  ValidateTrackWindows();
  std::string path;
  std::string title;
  BusyPointerScope busy;
  try {
    if (Mode == 1 || Mode == 3) {
      // Open recent asks too: unsaved edits are never dropped without a question.
      if (SongChanged && ShowMessage("Current file is changed.\nOpen another discarding changes?",
                                     "", MsgButtons::YesNo, MsgIcon::None, 2) != MsgAnswer::Yes) {
        return;
      }
    }
    if (Mode == 1 || Mode == 2) {
      const std::optional<FileDialogChoice> choice =
          ChooseFile({.Kind = FileDialogKind::Open,
                      .Title = Mode == 1 ? "Select File to open" : "Select File to merge",
                      .FileName = Mode == 1 ? SongFileName : "New",
                      .InitDir = LastSongDir,
                      .Filter = kSongFilter,
                      .DefaultExt = "QvCmp"},
                     this);
      if (!choice) return;
      const FileDialogChoice taken = TakeChoice(*choice);
      path = taken.Path;
      title = taken.FileTitle;
    } else if (Mode == 3) {
      path = ReadAppIni("LastFiles", std::to_string(RecentNo), "");
      if (Trim(path).empty() || !IsRegularFile(path)) {
        ShowMessage("File not found", "");
        return;
      }
      title = FileTitleOf(path);
    }

    if (!EndsWith(Lower(path), ".qvcmp")) {
      if (EndsWith(Lower(path), ".wav")) {
        ShowMessage(
            "Can not open wave file directly\r\nYou can add .wav files in the instrument list "
            "under \"My Recording\"\r\nand then choose that in a Music cycle",
            "");
      } else {
        ShowMessage("Can not open this file type", "");
      }
      return;
    }

    Status_Frm& progress = Status_Frm::Instance();
    OpenSaveClass file(progress);
    // The song taken stands whatever the mixing server meets, and the windows follow it: a
    // failure there is shown and the command goes on.
    const auto refresh_mixer = [&progress] {
      try {
        Mixer_RefreshSong(&progress);
        progress.SetStatus(" Done");
        progress.Hide();
      } catch (const std::exception& error) {
        ShowErrorAndEnd(error.what(), "Open or Merge file Error");
      }
    };
    if (Mode == 2) {
      StopPlaying();
      // A file refused or not read changes nothing; its message has been shown.
      if (!file.LoadMerge_Song(path)) return;
      // The song has grown, whatever the mixing server meets below.
      SongChanged = true;
      progress.SetInfo("Processing Merges file");
      progress.Show();
      progress.SetStatus(" Initilizing classes");
      refresh_mixer();
      Song.CurTrack = 1;
    } else {
      StopPlaying();
      if (ArrangementChild* tracks = Children().Arrangement) tracks->BackPictureChange();
      // A damaged file keeps the old song, its path, name, caption and the recent list.
      if (!file.Load_Song(path)) return;
      // The window names the song it holds before the mixing server hears of it, so a failure
      // there cannot leave a later Save writing this song over the previous file.
      SongChanged = false;
      SongFilePath = path;
      SongFileName = title;
      OutputWaveName.clear();
      ShowCaption();
      progress.SetInfo("Processing Composer file " + path);
      progress.Show();
      progress.SetStatus(" Initilizing classes");
      refresh_mixer();
      Song.CurTrack = 1;
    }
    RefreshComposerWindows();
    UpdateRecentFiles(SongFilePath, *this);
  } catch (const std::exception& error) {
    ShowErrorAndEnd(error.what(), "Open or Merge file Error");
    return;
  }
  if (Song.ShowInfoOnOpen == 1) ShowSongInfo(this);
}

void Mother_Frm::SaveOrSaveAsFile(int16_t Mode) {
  if (Mode == 2) {
    SaveOutputWave();
    return;
  }
  ValidateTrackWindows();
  BusyPointerScope busy;
  try {
    std::string path;
    std::string title;
    // A plain save rewrites the file the song came from.
    if (Mode != 1 && !LastSongDir.empty() && SongFileName != kNewSongName &&
        !SongFilePath.empty()) {
      path = SongFilePath;
      title = SongFileName;
    } else {
      const std::optional<FileDialogChoice> choice =
          ChooseFile({.Kind = FileDialogKind::Save,
                      .Title = "Select file name to Save Composer file",
                      .FileName = SongFileName,
                      .InitDir = LastSongDir,
                      .Filter = kSongFilter,
                      .DefaultExt = "QvCmp"},
                     this);
      if (!choice) return;
      const FileDialogChoice taken = TakeChoice(*choice);
      title = taken.FileTitle;
      path = LastSongDir + "/" + title;
    }
    const Outcome saved = OpenSaveClass(Status_Frm::Instance()).Save_Song(path);
    if (!saved) {
      ShowErrorAndEnd(saved.Reason, "");
      return;
    }
    SongChanged = false;
    SongFilePath = path;
    SongFileName = title;
    ShowCaption();
    UpdateRecentFiles(SongFilePath, *this);
  } catch (const std::exception& error) {
    ShowErrorAndEnd(error.what(), "");
  }
}

void Mother_Frm::SaveOutputWave() {
  try {
    if (OutputWaveName.empty()) {
      const std::size_t keep = SongFileName.size() > 5 ? SongFileName.size() - 5 : 0;
      OutputWaveName = SongFileName.substr(0, keep) + "Wav";
    }
    WaveType wave;
    {
      BusyPointerScope busy;
      int32_t from = 0;
      int32_t to = 0;
      LongLst total;
      LocalMixer_Use().ExtractWavTotal(from, to, total);
      wave = Wave_FromLongLst(total);
      if (wave.Compacted) Wave_Expand(wave);
    }
    const std::optional<FileDialogChoice> choice =
        ChooseFile({.Kind = FileDialogKind::Save,
                    .Title = "Select file name to Save Output Wave",
                    .FileName = OutputWaveName,
                    .InitDir = LastSongDir,
                    .Filter = kWaveFilter,
                    .DefaultExt = "Wav"},
                   this);
    if (!choice) return;
    // The whole chosen path is kept, and the wave is written there.
    OutputWaveName = choice->Path;
    Wave_WriteFile(wave, OutputWaveName);
  } catch (const std::exception& error) {
    ShowErrorAndEnd(error.what(), "");
  }
}

}  // namespace songloom
