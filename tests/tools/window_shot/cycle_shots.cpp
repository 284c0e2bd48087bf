// The music-cycle editor's grab: one track of a song file, without settings.
#include <QApplication>
#include <QSize>
#include <cstdio>
#include <cstdlib>

#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/song.h"
#include "composer/files/open_save_class.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/progress_view.h"
#include "platform/text.h"
#include "platform/ui/screen_size.h"
#include "tests/tools/window_shot/window_shot.h"

using namespace songloom;
using namespace platform;

// Loads a song file into the global Song, makes the asked track current and grabs the cycle editor
// filled from it. The setting comes first because it creates the QApplication that the form needs.
// Wrong usage gives 2; a failed load, a bad track or a failed save gives 1.
int CycleShot(const std::string& what, const ShotArgs& args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: window_shot %s SONG TRACK OUT.png\n", what.c_str());
    return 2;
  }
  const ComposerShotSetting setting;
  ui::SetScreenSize(QSize(1280, 1024));
  std::remove(AppIniPath().c_str());

  StderrProgressView progress;
  if (!OpenSaveClass(progress).Load_Song(args[0])) return 1;
  const int32_t track = static_cast<int32_t>(Val(args[1]));
  // Tracks count from 1, and TrackCount is only meaningful once the song is loaded: with 4 tracks,
  // 0 and 5 are refused.
  if (track < 1 || track > Song.TrackCount) {
    std::fprintf(stderr, "no track %d in %s\n", track, args[0].c_str());
    return 1;
  }
  Song.CurTrack = track;
  TrackSrcFrm form(setting.Programs + "/pictures/TrackSrcFrm");
  form.FillUpForm();
  form.show();
  QApplication::processEvents();
  return form.grab().save(QString::fromStdString(args[2])) ? 0 : 1;
}
