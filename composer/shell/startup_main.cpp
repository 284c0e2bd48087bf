// The composer's start-up sequence.
#include "composer/shell/startup_main.h"

#include <filesystem>

#include "composer/engine/default_collection.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/files/open_save_class.h"
#include "composer/shell/child_windows.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/song_info_frm.h"
#include "composer/shell/startup.h"
#include "composer/shell/user_guide.h"
#include "platform/busy_pointer.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/random.h"
#include "playback/sound_driver.h"
#include "shared_windows/status_frm.h"
#include "wave_core/temp_file_name.h"
#include "wave_core/wave_pan.h"

namespace songloom {

using namespace playback;
using namespace wavecore;
using shared_windows::Status_Frm;

namespace {

// Takes the composer from the command-line text to a main window with its song mixed and its
// tracks sent. The order carries the logic: the settings give a mode, the command line may
// override it, and low memory then replaces the sample by a new song. The song is loaded or
// created before Mother_Frm is built, and mixing follows the start of the sound driver. An
// exception at any step skips the rest and is shown by Main.
void StartUp(std::string argument) {
  CheckSupportFiles();
  const bool low_memory = CheckPhysicalMemory(PhysicalMemory());
  InitTempFolder();
  BuildRulerStepTable();
  const std::string work = ProgramFolder() + "/Work";
  std::filesystem::create_directories(work);
  int32_t mode = ReadStartUpSettings();
  GainTable_Build();
  argument = ReadCommandLine(argument, mode);
  // This follows ReadCommandLine so that it judges the final mode. The sample alone is given up:
  // the last file or a file from the command line is still opened on a small machine.
  if (low_memory && mode == StartUp_Sample) mode = StartUp_New;
  WorkFolder = work + "/";

  Status_Frm& progress = Status_Frm::Instance();
  LoadDefaultCollection(
      [&progress](const std::string& path) { OpenSaveClass(progress).Load_Collection(path); });

  std::string path;
  {
    BusyPointerScope busy;
    path = StartUpSongPath(mode, argument);
    // A song that does not load leaves start-up with a new song, as the windows need one.
    if (mode != StartUp_New && !OpenSaveClass(progress).Load_Song(path)) {
      mode = StartUp_New;
      path = LastWaveDir + "/New.QvCmp";
    }
    if (mode == StartUp_New) Song_New(Song);
  }

  auto* window = new Mother_Frm;
  // The window must outlive its closing, because main deletes it through MainForm() after the
  // event loop ends.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->Load();
  SoundDriver_Start(true, kMainWindowToken);
  SongFilePath = path;
  const std::size_t slash = path.find_last_of('/');
  // "C:/Songs/Tune.QvCmp" gives "Tune.QvCmp"; a path without a slash is taken whole.
  SongFileName = slash == std::string::npos ? path : path.substr(slash + 1);
  OutputWaveName.clear();
  window->ShowCaption();
  // Cleared after loading and window set-up, so that nothing those steps did counts as a change by
  // the user.
  SongChanged = false;

  {
    BusyPointerScope busy;
    progress.SetInfo("Processing Composer file " + SongFilePath);
    progress.Show();
    progress.SetStatus(" Processing music tracks");
    Mixer_RefreshSong(&progress);
    Mixer_SendAllTracks();
    progress.SetStatus(" Done");
    progress.Hide();
    progress.SetStatus(" ");
  }
  LoadWaveColors();
  RefreshComposerWindows();
  ApplyLoopSetting();
  // The mode is also StartUp_New when a song was missing or failed to load, so the information
  // window then stays away.
  if (Song.ShowInfoOnOpen == 1 && mode != StartUp_New) ShowSongInfo(window);
  if (ArrangementChild* tracks = Children().Arrangement) tracks->EnableDrawUpdateTimer();

  const std::string tip = StartUpTipText(SharedRandom().Next());
  if (!tip.empty()) {
    std::string id;
    UserGuide_Show(tip, id, false);
  }
}

}  // namespace

// A failure before the window exists gives false and main returns 1. A failure after that is shown
// too, but the result is true and the event loop runs with the window as far as it was set up.
bool Main(const std::string& ArgumentText) {
  try {
    StartUp(ArgumentText);
  } catch (const std::exception& error) {
    ShowMessage(error.what(), "");
  }
  return MainForm() != nullptr;
}

}  // namespace songloom
