// The collection window tests' shared setting.
#include "tests/composer/collection/collection_test_env.h"

#include <QSize>
#include <chrono>
#include <cstdio>

#include "composer/engine/song.h"
#include "platform/ini_file.h"
#include "platform/run_program.h"
#include "platform/ui/screen_size.h"
#include "playback/loop_setting.h"
#include "playback/play_state.h"
#include "tests/composer/skin/skin_test_store.h"

namespace songloom {

using namespace platform;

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
  InstallMotherWindow(nullptr);
  ui::SetScreenSize(std::nullopt);
  std::remove(AppIniPath().c_str());
}

std::string CollectionTest::MakeWave(const std::string& name, double seconds, int rate, int bits,
                                     int channels) {
  const std::string path = dir.File(name);
  const int status =
      RunProgram({"sox", "-V1", "-n", "-r", std::to_string(rate), "-b", std::to_string(bits), "-c",
                  std::to_string(channels), path, "synth", std::to_string(seconds), "sine", "440"},
                 std::chrono::seconds(20));
  EXPECT_EQ(status, 0) << name;
  return path;
}

CollectionItemType CollectionTest::Item(const std::string& name) const {
  return CollectionItemType{.FileName = name, .Folder = dir.Path(), .Colour = 0xFF0000};
}

void CollectionTest::SetGroups(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& groups) {
  Collection.GroupCount = static_cast<int32_t>(groups.size());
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
