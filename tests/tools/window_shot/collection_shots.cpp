// The collection window's grabs, on sox-made files in a folder of their own.
#include <QApplication>
#include <QLineEdit>
#include <QSize>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "composer/collection/chos_fldr_frm.h"
#include "composer/collection/remv_prmt_frm.h"
#include "composer/collection/wav_src_frm.h"
#include "composer/collection/wave_display.h"
#include "composer/engine/collection.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/run_program.h"
#include "platform/ui/screen_size.h"
#include "tests/tools/window_shot/window_shot.h"

using namespace songloom;
using namespace platform;

namespace {

// Builds a throwaway collection and grabs one of its windows to a PNG. CollectionShot makes a
// temporary folder, MakeSine writes two wave files into it with sox, and MakeCollection fills the
// global Collection with those two and a third name that has no file. The window picked by name is
// then shown, grabbed and saved. The exit code is 2 for a wrong argument count, 1 when sox or the
// save fails and 0 otherwise.
bool MakeSine(const std::string& path, const char* seconds) {
  return RunProgram({"sox", "-V1", "-n", "-r", "44100", "-b", "16", "-c", "2", path, "synth",
                     seconds, "sine", "440", "fade", "0.1", seconds, "0.3"},
                    std::chrono::seconds(20)) == 0;
}

// Group 1 "Drums" holds two present files around a missing one, its first file current.
void MakeCollection(const std::string& folder) {
  Collection.GroupCount = 2;
  Collection.Groups.Redim(2);
  Collection.Groups[1].GroupName = "Drums";
  Collection.Groups[2].GroupName = "Bass";
  CollectionGroupType& drums = Collection.Groups[1];
  drums.ItemCount = 3;
  drums.Items.Redim(3);
  // The empty first entry shifts the names so that i indexes both this zero-based array and the
  // one-based Items.
  const char* files[] = {"", "Kick drum.wav", "Lost hat.wav", "Snare.wav"};
  for (int i = 1; i <= 3; ++i) {
    drums.Items[i] = {.FileName = files[i], .Folder = folder, .Colour = 0xFF0000};
  }
  drums.CurItem = 1;
  Collection.CurrentGroup = 1;
}

// Runs the pending events after show, so that the window is laid out before the caller grabs it;
// the same pointer comes back for chaining.
QWidget* Shown(QWidget* window) {
  window->show();
  QApplication::processEvents();
  return window;
}

}  // namespace

int CollectionShot(const std::string& what, const ShotArgs& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: window_shot %s OUT.png\n", what.c_str());
    return 2;
  }
  const ComposerShotSetting setting;
  ui::SetScreenSize(QSize(1000, 800));
  std::remove(AppIniPath().c_str());

  // mkdtemp writes the folder's name over the six X's, so this must be a writable array.
  char folder_template[] = "/tmp/window_shot_XXXXXX";
  const std::string folder = ::mkdtemp(folder_template);
  // The fades, 0.1 s in and 0.3 s out, take 0.4 s and so still fit in the 0.5 s file.
  if (!MakeSine(folder + "/Kick drum.wav", "1") || !MakeSine(folder + "/Snare.wav", "0.5")) {
    return 1;
  }
  MakeCollection(folder);
  const QString out = QString::fromStdString(args[0]);
  bool saved = false;
  if (what == "folder-chooser") {
    ChosFldrFrm chooser;
    chooser.setWindowTitle(" Choose a folder that contains wave files (*.wav)");
    chooser.SetDrive(folder);
    chooser.SetFolderPath(folder);
    saved = Shown(&chooser)->grab().save(out);
  } else if (what == "remove-prompt") {
    RemvPrmtFrm prompt;
    prompt.FileNameTxt->setText("Snare.wav");
    saved = Shown(&prompt)->grab().save(out);
  } else {
    WavSrcFrm window;
    window.State().FileForWhichOne = 1;
    window.State().SelectedGroup = 1;
    window.State().PreviousGroup = 1;
    window.State().PreviousFile = 3;
    Shown(&window);
    window.RefreshCollections();
    QApplication::processEvents();
    saved = (what == "collection-display" ? window.WavDisplayPic->grab() : window.grab()).save(out);
  }
  std::filesystem::remove_all(folder);
  // Settings written during the grab go too, so the next run starts without them.
  std::remove(AppIniPath().c_str());
  return saved ? 0 : 1;
}
