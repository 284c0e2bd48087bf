// The start-up road in a scratch program folder, with a recording main window.
#include "kids/engine/start_up.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_model.h"
#include "platform/files.h"
#include "platform/system_facts.h"
#include "platform/text.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/kids/engine/recording_kids_views.h"

using namespace totloom;

namespace {

// Runs Main in a scratch folder and checks what it leaves behind: folders, settings, the first
// song, and the calls made to the recording main window. Main works through process-wide values,
// so SetUp puts the two song options back to known values and TearDown switches the sound driver
// off and releases the player. SDL's dummy audio driver lets the sound start without a device.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EmbedSongBeats = true;
    AllowEditOriginal = false;
  }
  void TearDown() override {
    SetSoundDriver(false);
    ReleasePlayer();
  }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingMainWindow window_;
};

TEST_F(StartUpTest, TheRoadInAnEmptyFolder) {
  ASSERT_TRUE(Main(dir_.Path(), "totloom"));
  const std::vector<std::string> expected = {
      "Show",    "DrawTracksAll", "UpdateTempoSliderValue", "UpdateSongTitle",
      "Refresh", "LoadTuneFiles", "HelpClue: Ready",        "SoundStatus: Ready"};
  // The whole list is compared, so an added, missing or reordered window call fails the test.
  EXPECT_EQ(window_.Calls, expected);
  for (const char* folder : {"/Kids", "/Kids/Beats", "/Kids/Tunes", "/Kids/Stars", "/Kids/Songs"}) {
    EXPECT_TRUE(platform::IsFolder(dir_.Path() + folder)) << folder;
  }
  // The first beat is missing: one message naming its path, and the road goes on.
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Some support files are missing\n" + dir_.Path() +
                                        "/Kids/Beats/G_Acoustic Guitar High.wav\nPlease reinstall");

  EXPECT_EQ(ReadSetting("", "InstalledPath", ""), dir_.Path());
  const double free_disk = platform::Val(ReadSetting("", "FreeHardDisk", ""));
  // Other programs may use the disk between the two readings, so they may differ by up to 512 MB.
  EXPECT_NEAR(free_disk, double(platform::FreeDiskSpace(TempFolder)), 512.0 * 1024 * 1024);
  const std::string total = std::to_string(platform::PhysicalMemory().TotalBytes);
  EXPECT_EQ(ReadSetting("", "PhyMemorySz", ""), total);
  EXPECT_EQ(ReadSetting("", "TotalPhyMemory", ""), total);
  // The memory load changes from moment to moment, so just its presence is checked; the total is
  // fixed and compared exactly.
  EXPECT_NE(ReadSetting("", "PhyMemoryLoad", ""), "");
  EXPECT_EQ(ReadSetting("", "DirectXInstalled", ""), "DirectX-7-0");

  EXPECT_EQ(CurSong.Title, "Untitled");
  EXPECT_EQ(CurSong.TrackCount, 2);
  EXPECT_EQ(DefaultBeatWave.Length, 8820);
  EXPECT_TRUE(EmbedSongBeats);
  EXPECT_FALSE(AllowEditOriginal);
  EXPECT_GE(PlayDriver, 1);
}

TEST_F(StartUpTest, SettingsReadAtTheEnd) {
  // The 2 is a number other than 1, and the 1.0 after a blank must still be read as 1.
  WriteTextFile(dir_.File("totloom.ini"),
                "[General]\nSongBeatsOutside=2\nAllowEditOriginal= 1.0\n");
  ASSERT_TRUE(Main(dir_.Path(), "totloom"));
  EXPECT_TRUE(EmbedSongBeats);  // only the number 1 keeps beats outside
  EXPECT_TRUE(AllowEditOriginal);
  WriteTextFile(dir_.File("totloom.ini"), "[General]\nSongBeatsOutside=1\n");
  // A second Main in the same process reads the changed file again and replaces the earlier
  // option.
  ASSERT_TRUE(Main(dir_.Path(), "totloom"));
  EXPECT_FALSE(EmbedSongBeats);
}

TEST_F(StartUpTest, AFileNamedKidsStopsTheRoad) {
  // A file of that name blocks making the Kids folder, which the other folders lie in.
  WriteTextFile(dir_.File("Kids"), "not a folder");
  EXPECT_FALSE(Main(dir_.Path(), "totloom"));
  ASSERT_EQ(sink_.Messages.size(), 2u);  // the missing beat, then the failure
  EXPECT_EQ(sink_.Messages[1].Text, "Path/File access error");
  // The road stops before the window is shown or drawn.
  EXPECT_TRUE(window_.Calls.empty());
}

}  // namespace
