// The windows window_shot can grab: one routine per family, given the arguments after the
// window's name; each returns the program's exit code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/message_sink.h"

class QApplication;

using ShotArgs = std::vector<std::string>;

// What every grab of a composer window needs: the offscreen application, messages on standard
// error, the skin pictures of the programs' folder, which Programs names, and the current folder
// as the program's folder.
class ComposerShotSetting {
 public:
  ComposerShotSetting();
  ~ComposerShotSetting();

  std::string Programs;

 private:
  int argc_ = 1;
  char name_[12] = "window_shot";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  platform::StderrMessageSink messages_;
};

// collection OUT.png, collection-display OUT.png, folder-chooser OUT.png, remove-prompt OUT.png
int CollectionShot(const std::string& what, const ShotArgs& args);
// effects OUT.png
int EffectsShot(const std::string& what, const ShotArgs& args);
// totloom, totloom-about, totloom-box, totloom-tunes, totloom-songs-open, totloom-songs-save or
// totloom-title DIR OUT.png [--bin B] [--size WxH]
int TotloomShot(const std::string& what, const ShotArgs& args);
// cycle SONG TRACK OUT.png
int CycleShot(const std::string& what, const ShotArgs& args);

// arrangement SONG OUT.png
int ArrangementShot(const std::string& what, const ShotArgs& args);
// spindrel-test OUT.png [KEY=VALUE...]
int SpindrelShot(const std::string& what, const ShotArgs& args);
