// The start-up's decisions: command line, settings, memory check, support files and the
// start-up song by mode.
#include "composer/shell/startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "composer/engine/output_format.h"
#include "composer/engine/song_new.h"
#include "composer/shell/shell_globals.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "playback/loop_setting.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"

using namespace songloom;
using namespace platform;

namespace {

namespace fs = std::filesystem;

// Checks the start-up decisions one function at a time: what the command line opens, which
// settings are used, whether memory is short, which support files are missing, and which song and
// tip come up. A start-up mode links them: the settings yield it, the command line may replace it,
// and the choice of song reads it and writes back the mode it ended with. Inputs come from the
// settings file, removed before and after each test, and from a temporary directory. Messages go
// to a recording sink that keeps adding up until a test clears it.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { std::remove(AppIniPath().c_str()); }
  void TearDown() override { std::remove(AppIniPath().c_str()); }
  RecordingMessageSink messages;
  ScopedTempDir dir;
};

TEST_F(StartUp, CommandLine) {
  const std::string song = dir.File("My Song.QvCmp");
  WriteTextFile(song, "x");
  const std::string short_name = dir.File("x.qvcMP");
  WriteTextFile(short_name, "x");
  // A valid song sets mode 10. A refused argument gives one message and mode 1, but its text is
  // still returned. "x.qvc" comes back as "x.qvcMP": the missing end of the extension is added and
  // the typed case kept. Case matters elsewhere too, as "QVCMP" and "qvcmp" get different
  // messages.
  struct Case {
    std::string Argument;
    int32_t Mode;         // after the call, from 0
    std::string Text;     // what is to be opened
    std::string Message;  // the first line of the message; "" none
  } cases[] = {
      {.Argument = "", .Mode = 0, .Text = "", .Message = ""},
      {.Argument = "\"" + song + "\"", .Mode = 10, .Text = song, .Message = ""},
      {.Argument = dir.File("x.qvc"), .Mode = 10, .Text = short_name, .Message = ""},
      {.Argument = "wHo", .Mode = 1, .Text = "wHo", .Message = "Invalid Command line\nwHo"},
      {.Argument = "QVCMP",
       .Mode = 1,
       .Text = "QVCMP",
       .Message = "Invalid File name in Command line\nQVCMP"},
      {.Argument = "qvcmp", .Mode = 1, .Text = "qvcmp", .Message = "Invalid Command line\nqvcmp"},
      {.Argument = dir.File("gone.QvCmp"),
       .Mode = 1,
       .Text = dir.File("gone.QvCmp"),
       .Message = "Invalid File name in Command line\n" + dir.File("gone.QvCmp")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Argument);
    messages.Messages.clear();
    // Starts at 0, so an empty argument, which leaves the mode alone, also ends at 0.
    int32_t mode = 0;
    EXPECT_EQ(ReadCommandLine(c.Argument, mode), c.Text);
    EXPECT_EQ(mode, c.Mode);
    if (c.Message.empty()) {
      EXPECT_TRUE(messages.Messages.empty());
    } else {
      ASSERT_EQ(messages.Messages.size(), 1u);
      EXPECT_EQ(messages.Messages[0].Text, c.Message);
    }
  }
  // These four spellings show the program's information; "wHo" above is not among them. Nothing is
  // to be opened, and the mode stays at the 2 it came in with.
  for (const char* who : {"WHO", "who", "Who", "/?"}) {
    messages.Messages.clear();
    int32_t mode = 2;
    EXPECT_EQ(ReadCommandLine(who, mode), "");
    EXPECT_EQ(mode, 2);
    ASSERT_EQ(messages.Messages.size(), 1u) << who;
    EXPECT_NE(messages.Messages[0].Text.find("\"Songloom\""), std::string::npos);
  }
}

TEST_F(StartUp, Settings) {
  // Values that cannot be used are replaced, not reported: a rate of 48000 becomes 44100 and a
  // loop delay of 20000 becomes 500.
  WriteAppIni("Wave File Format", "Sample Rate", "48000");
  WriteAppIni("Setting", "LoopDelay", "20000");
  // The space at the end belongs to the key. The fraction is dropped, so 2.7 gives mode 2, whereas
  // 3 further down is out of range and gives 0.
  WriteAppIni("Setting", "StartUp ", "2.7");
  // The path exists but is no directory, so the default wave directory is used, as it is for a
  // deleted one below.
  WriteAppIni("Path", "Last Wave Dir", AppIniPath());  // a file
  EXPECT_EQ(ReadStartUpSettings(), 2);
  EXPECT_EQ(OutSampleRate, 44100);
  EXPECT_EQ(playback::LoopDelayMs, 500);
  EXPECT_EQ(LastWaveDir, ProgramFolder() + "/Work");
  EXPECT_EQ(LastSongDir, ProgramFolder() + "/Samples");
  EXPECT_TRUE(UserGuideOn);

  WriteAppIni("Setting", "StartUp ", "3");
  WriteAppIni("Path", "Last Wave Dir", dir.File("deleted"));
  WriteAppIni("General", "ShowNewUserGuide", "0");
  WriteAppIni("Path", "Last Other Dir", "/other");
  EXPECT_EQ(ReadStartUpSettings(), 0);
  EXPECT_EQ(LastWaveDir, ProgramFolder() + "/Work");
  EXPECT_EQ(LastOtherDir, "/other");
  EXPECT_FALSE(UserGuideOn);

  WriteAppIni("Path", "Last Wave Dir", dir.Path());
  EXPECT_EQ(ReadStartUpSettings(), 0);
  EXPECT_EQ(LastWaveDir, dir.Path());
  // The setting above switched this global off; it is put back for tests that run later in the
  // same process.
  UserGuideOn = true;
}

TEST_F(StartUp, Memory) {
  const std::string recommendation =
      "It is recommended to close other applications which may be running and consuming larger "
      "memory.";
  const std::string small =
      "Physical memory found in this system (32000000 bytes) is not sufficient to run Songloom "
      "Apr2007.\nIt will run slow and may come across unpredictable errors.";
  // The message and the result are decided separately. With 1,000,000,000 bytes a load of 95
  // brings the advice but does not count as low, while 32,000,000 bytes are low at either load. At
  // 50,000,000 bytes the load decides: 80 is low, 70 is not.
  struct Case {
    uint64_t Total;
    int32_t Load;
    std::string Message;
    bool Low;
  } cases[] = {
      {.Total = 32'000'000, .Load = 40, .Message = small, .Low = true},
      {.Total = 32'000'000,
       .Load = 60,
       .Message = small + "\nAdditionally, It is recommended to close other applications "
                          "running, which are consuming memory.",
       .Low = true},
      {.Total = 50'000'000, .Load = 80, .Message = recommendation, .Low = true},
      {.Total = 50'000'000, .Load = 70, .Message = "", .Low = false},
      {.Total = 1'000'000'000, .Load = 95, .Message = recommendation, .Low = false},
      {.Total = 1'000'000'000, .Load = 90, .Message = "", .Low = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Total) + " " + std::to_string(c.Load));
    messages.Messages.clear();
    EXPECT_EQ(CheckPhysicalMemory({.TotalBytes = c.Total, .LoadPercent = c.Load}), c.Low);
    if (c.Message.empty()) {
      EXPECT_TRUE(messages.Messages.empty());
    } else {
      ASSERT_EQ(messages.Messages.size(), 1u);
      EXPECT_EQ(messages.Messages[0].Text, c.Message);
    }
  }
}

TEST_F(StartUp, SupportFilesBesideTheProgram) {
  const fs::path bass = fs::path(ProgramFolder()) / "Beats" / "Bass";
  fs::create_directories(bass);
  WriteTextFile((bass / "AcidBass.wav").string(), "x");
  // Removing a file that is not there is no error, so the test starts with one file present and
  // one missing either way.
  fs::remove(bass / "Fennick Bass.wav");
  CheckSupportFiles();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "Some support audio files are missing\r\nPlease reinstall");
  WriteTextFile((bass / "Fennick Bass.wav").string(), "x");
  CheckSupportFiles();
  // The sink was not cleared, so a count still at 1 means the second check was silent.
  EXPECT_EQ(messages.Messages.size(), 1u);
  // This folder lies beside the program and not in the temporary directory, so nothing else would
  // remove it.
  fs::remove_all(fs::path(ProgramFolder()) / "Beats");
}

TEST_F(StartUp, SongByMode) {
  // A new song is placed in the last wave directory, which is where the fallback path below comes
  // from.
  LastWaveDir = dir.Path();
  // The sample song is not beside the test program: the message, then a new song.
  int32_t mode = 0;
  EXPECT_EQ(StartUpSongPath(mode, ""), dir.Path() + "/New.QvCmp");
  // The mode is changed by the call: when the sample or the last file cannot be found, it becomes
  // 1, a new song. That is why it is set again before each call.
  EXPECT_EQ(mode, 1);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Title, "Tried to start up with sample");
  EXPECT_EQ(messages.Messages[0].Text,
            "Sample composer file \"" + ProgramFolder() + "/Samples/Sample01.QvCmp\" is not found");

  WriteAppIni("Path", "Last File Used", dir.File("gone.QvCmp"));
  mode = 2;
  EXPECT_EQ(StartUpSongPath(mode, ""), dir.Path() + "/New.QvCmp");
  EXPECT_EQ(mode, 1);
  // Second in the sink, after the message about the sample.
  EXPECT_EQ(messages.Messages[1].Title, "Tried to open Last file");

  const std::string last = dir.File("Last.QvCmp");
  WriteTextFile(last, "x");
  WriteAppIni("Path", "Last File Used", last);
  mode = 2;
  EXPECT_EQ(StartUpSongPath(mode, ""), last);
  EXPECT_EQ(mode, 2);
  mode = 10;
  EXPECT_EQ(StartUpSongPath(mode, last), last);
}

TEST_F(StartUp, TipByTheFraction) {
  // The fraction is passed in, so the choice can be repeated. Below 0.3 there is one tip, 0.3 and
  // 0.305 fall into a gap with none, 0.31 brings another, 0.6 still has one and 0.61 none.
  EXPECT_NE(StartUpTipText(0.29f).find("status bar"), std::string::npos);
  EXPECT_EQ(StartUpTipText(0.3f), "");
  EXPECT_EQ(StartUpTipText(0.305f), "");
  EXPECT_NE(StartUpTipText(0.31f).find("Tutorial"), std::string::npos);
  EXPECT_NE(StartUpTipText(0.6f).find("\"F1\""), std::string::npos);
  EXPECT_EQ(StartUpTipText(0.61f), "");
}

}  // namespace
