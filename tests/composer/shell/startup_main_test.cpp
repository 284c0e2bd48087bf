// The whole start-up with a real mixing server: the sample song named on the command line, and
// the tasks the server receives while the main window hands it the song.
#include "composer/shell/startup_main.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_globals.h"
#include "mixer_server/mixer_interface.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/localserver/local_server.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/engine/mixed_song_fixture.h"
#include "tests/composer/skin/skin_test_store.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace blendrick;

namespace {

namespace fs = std::filesystem;

class StartUpWithServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    work_existed_ = fs::exists(work_);
    std::remove(AppIniPath().c_str());
    // No user-guide tip: its note would wait for a click.
    WriteAppIni("General", "ShowNewUserGuide", "0");
    // The main window's load reads the skin pictures, which lie beside the programs.
    LoadTestStore();
  }
  void TearDown() override {
    delete MainForm();
    LocalMixer.reset();
    std::remove(AppIniPath().c_str());
    if (!work_existed_) fs::remove_all(work_);
  }

  ScopedTempDir config_;
  const fs::path work_ = fs::path(ProgramFolder()) / "Work";
  bool work_existed_ = false;
  QtTestApp app_;
  RecordingMessageSink messages_;
};

TEST_F(StartUpWithServer, TheServerReceivesTheSongInTheStartUpOrder) {
  const std::string blendrick = SuiteVariable("SUITE_BIN_DIR") + "/" + kMixerProgram;
  auto log = std::make_shared<TaskLog>(CreateServerObject(kMixerClassId, blendrick));
  LocalMixer = std::make_unique<LocalMixerClass>(log);

  // The sample song asks for its information at opening, after the server has it.
  std::size_t tasks_at_information = 0;
  WhenModalOpens([&](QWidget* modal) {
    tasks_at_information = log->Tasks.size();
    static_cast<QDialog*>(modal)->reject();
  });
  const std::string sample = SuiteVariable("SUITE_BIN_DIR") + "/Samples/Sample01.QvCmp";
  ASSERT_TRUE(Main("\"" + sample + "\""));
  ASSERT_EQ(SongFilePath, sample);
  ASSERT_GT(Song.TrackCount, 1);

  // Reset and format, then clone, wave and data track by track; the second pass over every
  // track finds nothing changed and sends nothing.
  std::vector<TaskLog::Task> expected = {{.number = MixTask_ResetAll, .track = 0},
                                         {.number = MixTask_Format, .track = 0}};
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    expected.push_back({.number = MixTask_TrackClone, .track = t});
    expected.push_back({.number = MixTask_SourceWav, .track = t});
    expected.push_back({.number = MixTask_TrackData, .track = t});
  }
  EXPECT_EQ(log->Tasks, expected);
  EXPECT_EQ(tasks_at_information, expected.size());

  // The server mixed what it received.
  EXPECT_GT(MixedTotal().Upper(), 0) << "the server never mixed the song";
}

}  // namespace
