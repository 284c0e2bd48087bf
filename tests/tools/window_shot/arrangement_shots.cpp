// The arrangement window's grab, on a song file.
#include <QApplication>
#include <QSize>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/wave_colors.h"
#include "composer/files/open_save_class.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_routines.h"
#include "mixer_server/mixer_interface.h"
#include "platform/files.h"
#include "platform/localserver/local_server.h"
#include "platform/message_sink.h"
#include "platform/progress_view.h"
#include "platform/ui/screen_size.h"
#include "tests/tools/window_shot/window_shot.h"

using namespace songloom;
using namespace platform;

namespace {

// Hands the song to a mixing server of the programs' folder as start-up does and runs redraw
// ticks until every picture is drawn; false when that takes over a minute.
bool DrawEveryPicture(TracksFrm& window, const std::string& programs) {
  // A private registry: the server is started from the programs' folder.
  char folder[] = "/tmp/window_shot_XXXXXX";
  // mkdtemp writes the real name over the X's, so folder has to be a writable array and not a
  // pointer to a literal.
  if (::mkdtemp(folder) == nullptr) return false;
  ::setenv("XDG_CONFIG_HOME", folder, 1);
  // Created after XDG_CONFIG_HOME is set, since a process started from here inherits the
  // environment of that moment.
  LocalMixer = std::make_unique<LocalMixerClass>(localserver::CreateServerObject(
      blendrick::kMixerClassId, programs + "/" + blendrick::kMixerProgram));
  LocalMixer->ResetAll();
  LocalMixer->FormatChanged();
  // Tracks count from 1. Each is announced to the mixer before its source wave and its data are
  // sent.
  for (int32_t n = 1; n <= Song.TrackCount; ++n) {
    LocalMixer->TrackClone(n);
    LocalMixer->SourceWavChanged(n, false);
    LocalMixer->TrackDataChanged(n);
  }
  // Each track's own picture and the total's must be done; with no tracks, TotalPicDrawn alone
  // decides.
  const auto drawn = [] {
    for (int32_t t = 1; t <= Song.TrackCount; ++t) {
      if (!Song.Tracks[t].PicDrawn) return false;
    }
    return TotalPicDrawn;
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!drawn() && std::chrono::steady_clock::now() < until) {
    // The timer's handler is called directly because no event loop runs here. The pause leaves the
    // mixing server time to work between ticks.
    window.DrawUpdateTimer_Timer();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reached after a timeout too, so the temporary folder goes either way.
  std::filesystem::remove_all(folder);
  return drawn();
}

}  // namespace

// Returns 2 for wrong arguments and 1 when loading, drawing or saving fails.
int ArrangementShot(const std::string& what, const ShotArgs& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: window_shot %s SONG OUT.png\n", what.c_str());
    return 2;
  }
  const ComposerShotSetting setting;
  ui::SetScreenSize(QSize(1000, 800));
  BuildRulerStepTable();
  WaveColors_Read();
  StderrProgressView progress;
  songloom::OpenSaveClass files(progress);
  if (!files.Load_Song(args[0])) return 1;
  int status = 0;
  {
    TracksFrm window(setting.Programs + "/pictures/TracksFrm");
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    RefreshComposerWindows();
    QApplication::processEvents();
    // A timeout sets the status but does not stop the run: the grab is still saved and shows how
    // far the drawing got.
    if (!DrawEveryPicture(window, setting.Programs)) status = 1;
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(args[1]))) status = 1;
  }
  // The window's block has closed by now, so the window is destroyed while the mixer still exists.
  LocalMixer.reset();
  return status;
}
