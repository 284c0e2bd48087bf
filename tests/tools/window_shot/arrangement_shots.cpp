// The arrangement window's grab, on a song file.
#include <QApplication>
#include <QSize>
#include <cstdio>
#include <cstdlib>

#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/wave_colors.h"
#include "composer/files/open_save_class.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_routines.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/progress_view.h"
#include "platform/ui/screen_size.h"
#include "tests/tools/window_shot/window_shot.h"

using namespace songloom;
using namespace platform;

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
  OpenSaveClass files(progress);
  if (!files.Load_Song(args[0])) return 1;
  int status = 0;
  {
    TracksFrm window(setting.Programs + "/pictures/TracksFrm");
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    RefreshComposerWindows();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(args[1]))) status = 1;
  }
  return status;
}
