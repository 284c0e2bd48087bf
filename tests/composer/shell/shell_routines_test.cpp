// The shell routines against recording windows: colours, loop and play pictures, the tip, the
// refresh after a song change, pending edits, and the ruler's steps.
#include "composer/shell/shell_routines.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/ruler_steps.h"
#include "platform/ini_file.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/shell/recording_windows.h"

using namespace songloom;
using namespace platform;
using namespace playback;

namespace {

// Calls the shell's free routines directly and checks their effect on globals, messages and the
// log of the recording windows. The fixture removes the settings file around each test, so colours
// are the built-in ones unless the test writes its own. Child windows exist only where a test
// creates RecordingWindows; some calls are made without them on purpose. Globals such as
// LoopPlayOn and Song are not reset by the fixture. The ruler table needs none of this and is a
// plain test.
class ShellRoutines : public ::testing::Test {
 protected:
  void SetUp() override { std::remove(AppIniPath().c_str()); }
  void TearDown() override { std::remove(AppIniPath().c_str()); }
};

TEST_F(ShellRoutines, ColoursOutsideTheRangeGiveTheBuiltInOnes) {
  RecordingMessageSink sink;
  // 16777216 is 0xFFFFFF + 1, the first value above the range, and -5 lies below it. Both give way
  // to the built-in colour, while 255 and 0 are kept.
  WriteAppIni("Color", "WaveFormNormalColorL", "16777216");
  WriteAppIni("Color", "WaveFormNormalColorR", "-5");
  WriteAppIni("Color", "CenterLineColor", "255");
  WriteAppIni("Color", "SelectBackColor", "0");
  // The &H prefix marks a hexadecimal number, so this is read as 0x00FF00.
  WriteAppIni("Color", "LineCursorColor", "&H00FF00");
  WaveColors_Read();
  EXPECT_EQ(WaveFormNormalColorL, 0xA87359u);
  EXPECT_EQ(WaveFormNormalColorR, 0x7869C0u);
  EXPECT_EQ(CenterLineColor, 255u);
  EXPECT_EQ(SelectBackColor, 0u);  // a valid black
  EXPECT_EQ(LineCursorColor, 0x00FF00u);
  // This key and the next were not written, so a missing entry gives the built-in colour as well.
  EXPECT_EQ(NormalBackColor, 0xD6BEBFu);
  EXPECT_EQ(PlayPosIndiColor, 0xD701FCu);
}

TEST_F(ShellRoutines, LoadWaveColorsColoursTheDisplaysThenWarnsOnce) {
  RecordingMessageSink sink;
  RecordingWindows windows;
  // The back colour and the play position colour get the same value, which is what brings up the
  // warning. The line colour is not set, so the arrangement gets the built-in 0x910000.
  WriteAppIni("Color", "NormalBackColor", "1234");
  WriteAppIni("Color", "PlayPosIndiColor", "1234");
  LoadWaveColors();
  const CallLog expected = {
      "Collection.SetDisplayColors(1234,1234)",
      "CycleEditor.SetDisplayColors(1234,1234)",
      "Arrangement.SetDisplayColors(1234," + std::to_string(0x910000) + ",1234)",
  };
  EXPECT_EQ(windows.Log, expected);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text,
            "Play position indicator Color and the Back color are the same\r\n"
            "You may not see the play indicator\r\n"
            "Please go to Options and change the colors");
  EXPECT_EQ(sink.Messages[0].Title, "");
}

TEST_F(ShellRoutines, BuiltInColoursDoNotClash) {
  RecordingMessageSink sink;
  LoadWaveColors();  // no windows installed: skipped
  // The built-in back colour 0xD6BEBF and play position colour 0xD701FC differ, so there is no
  // warning.
  EXPECT_TRUE(sink.Messages.empty());
}

TEST_F(ShellRoutines, ApplyLoopSettingShowsItThenTellsTheFrontEnd) {
  RecordingWindows windows;
  LoopPlayOn = true;
  ApplyLoopSetting();
  const CallLog expected = {"Collection.ShowLoopState(1)", "CycleEditor.ShowLoopState(1)",
                            "Arrangement.ShowLoopState(1)"};
  EXPECT_EQ(windows.Log, expected);
  // The routine leaves PlayDll set. Both globals are cleared by hand here so that later tests do
  // not inherit them.
  ASSERT_NE(PlayDll, nullptr);
  LoopPlayOn = false;
  PlayDll.reset();
}

TEST_F(ShellRoutines, PlayButtonStates) {
  RecordingWindows windows;
  // States other than 1 and 2 are ignored. 1 is passed on to the three windows as playing, 2 as
  // not playing.
  ShowPlayButtonState(3);
  ShowPlayButtonState(0);
  EXPECT_TRUE(windows.Log.empty());
  ShowPlayButtonState(1);
  ShowPlayButtonState(2);
  const CallLog expected = {
      "Collection.ShowPlayState(1)", "CycleEditor.ShowPlayState(1)", "Arrangement.ShowPlayState(1)",
      "Collection.ShowPlayState(0)", "CycleEditor.ShowPlayState(0)", "Arrangement.ShowPlayState(0)",
  };
  EXPECT_EQ(windows.Log, expected);
}

TEST_F(ShellRoutines, TipAndValidation) {
  StatusBar_ShowTip("nobody there");  // no main window: nothing happens
  RecordingWindows windows;
  StatusBar_ShowTip("Hello");
  EXPECT_EQ(windows.Mother.Tip, "Hello");
  StatusBar_ShowTip("");
  // An empty text is passed on too: Tip would still be "Hello" if it were skipped.
  EXPECT_EQ(windows.Mother.Tip, "");
  ValidateTrackWindows();
  const CallLog expected = {"CycleEditor.ValidateControls()", "Arrangement.ValidateControls()"};
  // The two tips are missing here because the recorder keeps them outside the log.
  EXPECT_EQ(windows.Log, expected);
}

TEST_F(ShellRoutines, RefreshComposerWindowsInOrder) {
  RecordingWindows windows;
  Song_New(Song);
  // 0 is not a usable track here: the refresh is expected to raise it to 1.
  Song.CurTrack = 0;
  RefreshComposerWindows();
  EXPECT_EQ(Song.CurTrack, 1);
  const CallLog expected = {
      "Arrangement.Draw_Selected_Area()", "Arrangement.Track_ClearAll()",
      "Arrangement.Track_SetNos(1)",      "Arrangement.Track_Position()",
      "Arrangement.Track_FillUp(1)",      "Arrangement.Track_FillUp(2)",
      "Arrangement.DisplayTempo()",       "Arrangement.ResetScrollBars()",
  };
  // The order is part of the check: the tracks are cleared, numbered and positioned before they
  // are filled. The new song gives two Track_FillUp calls, for 1 and 2.
  EXPECT_EQ(windows.Log, expected);
}

TEST(RulerSteps, TheTableAsSingles) {
  BuildRulerStepTable();
  // RulerStepCount is the last index, not the number of entries: the table holds 36 steps, from 0
  // to 35.
  EXPECT_EQ(RulerStepCount, 35);
  const double values[] = {5400, 3600, 2400, 1800, 1200, 900, 600,   480,  300,  180,  120,   90,
                           60,   40,   30,   20,   15,   10,  8,     5,    3,    2,    1.5,   1,
                           0.75, 0.5,  0.3,  0.2,  0.15, 0.1, 0.075, 0.05, 0.03, 0.02, 0.015, 0.01};
  for (int i = 0; i <= 35; ++i) {
    // Values such as 0.3 have no exact form and round differently as float and double. Casting the
    // expected value to float makes an exact comparison possible.
    EXPECT_EQ(RulerSteps[i], static_cast<float>(values[i])) << i;
    if (i > 0) {
      // Each step must be smaller than the one before it; index 0 has none to compare with.
      EXPECT_LT(RulerSteps[i], RulerSteps[i - 1]);
    }
  }
}

}  // namespace
