// The collection window tests' shared setting.
#include "tests/composer/collection/collection_test_env.h"

#include <QSize>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "composer/engine/song.h"
#include "platform/ini_file.h"
#include "platform/run_program.h"
#include "platform/ui/screen_size.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"
#include "playback/sound_driver.h"
#include "sound_services/sound_device/sound_device.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/skin/skin_test_store.h"
#include "tests/sound_services/sound_device/disk_audio.h"

namespace songloom {

using namespace platform;

// Gives each test a known start and takes the shared state down again. The constructor fixes the
// screen size, removes the settings file, empties the global collection and song, and installs the
// recording main window. Tests then make files and groups, and start sound if they need it. The
// destructor body runs before the members die, so PlayDll goes before the slot library it was
// built on, and the main window is uninstalled while it still exists.
CollectionTest::CollectionTest() {
  ui::SetScreenSize(QSize(1000, 800));
  LoadTestStore();
  std::remove(AppIniPath().c_str());
  Collection = CollectionType{};
  Song = SongType{};
  SongChanged = false;
  playback::PlayState = playback::kPlayStopped;
  InstallMotherWindow(&mother);
}

CollectionTest::~CollectionTest() {
  playback::PlayDll.reset();
  playback::SoundDriverOn = 0;
  sound_device::Close();
  InstallMotherWindow(nullptr);
  ui::SetScreenSize(std::nullopt);
  std::remove(AppIniPath().c_str());
}

std::string CollectionTest::MakeWave(const std::string& name, const std::string& length, int rate,
                                     int bits, int channels) {
  const std::string path = dir.File(name);
  // The first rate belongs to sox's null input, the second to the file written. A failed run is
  // reported but does not stop the test, and the path is returned all the same.
  const int status = RunProgram(
      {"sox", "-V1", "-r", std::to_string(rate), "-n", "-r", std::to_string(rate), "-b",
       std::to_string(bits), "-c", std::to_string(channels), path, "synth", length, "sine", "440"},
      std::chrono::seconds(20));
  EXPECT_EQ(status, 0) << name;
  return path;
}

void CollectionTest::StartSound() {
  UseDiskAudio(dir.Path(), 20);
  library = playback::SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
  playback::PlayDll =
      std::make_unique<playback::PlayDllClass>(playback::ComposerLoopSource(), *library);
  // The code is passed by reference: it goes in as 5 and must come back as 1. If it does not, the
  // assertion leaves this function before SoundDriverOn is set.
  int32_t code = 5;
  playback::PlayDll->DxObj(code);
  ASSERT_EQ(code, 1);
  playback::SoundDriverOn = code;
}

CollectionItemType CollectionTest::Item(const std::string& name) const {
  return CollectionItemType{.FileName = name, .Folder = dir.Path(), .Colour = 0xFF0000};
}

void CollectionTest::SetGroups(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& groups) {
  Collection.GroupCount = static_cast<int32_t>(groups.size());
  // Redim comes before the reference to a group is taken, since the elements must exist first.
  // Collection arrays count from 1 and the vectors from 0, hence the g - 1 and i - 1. CurrentGroup
  // and CurItem are not set here; a test that needs them sets them after this call.
  Collection.Groups.Redim(Collection.GroupCount);
  for (int32_t g = 1; g <= Collection.GroupCount; ++g) {
    CollectionGroupType& group = Collection.Groups[g];
    group.GroupName = groups[g - 1].first;
    group.ItemCount = static_cast<int32_t>(groups[g - 1].second.size());
    group.Items.Redim(group.ItemCount);
    for (int32_t i = 1; i <= group.ItemCount; ++i)
      group.Items[i] = Item(groups[g - 1].second[i - 1]);
  }
}

}  // namespace songloom
