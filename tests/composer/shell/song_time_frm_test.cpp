// The song timing dialog: its labels, the box checks and OK against a real mixing server.
#include "composer/shell/song_time_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "platform/ini_file.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/engine/mixed_song_fixture.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/composer/shell/shell_test_env.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

using Tasks = std::vector<TaskLog::Task>;

// Checks the song timing rules first as plain functions on a set of values, then through the
// dialog with a mixing server behind it. In the dialog a typed text is checked on Enter, on
// leaving the box or on OK, and an accepted value becomes the working value. OK writes changed
// timing to the global Song, places the patterns again and sends tasks to the server, which the
// tests read from a task log. The fixture empties its logs last, so what they hold afterwards
// comes from the dialog.
TEST(SongTiming, LabelsOfTheDefaultsAndOfTempo200) {
  SongTimingValues values;
  const SongTimingLabels labels = TimingLabels(values);
  // A cycle of 3 s in 200 ticks gives 3 / 200 = 0.015 s a tick.
  EXPECT_EQ(labels.TickTime, "0.015");
  // 60 / 3 = 20 cycles a minute of 16 steps make 320; a step takes 200 / 16 = 12.5 ticks.
  EXPECT_EQ(labels.StepsPerMinute, "320/min.");
  EXPECT_EQ(labels.StepDuration, "12.5");
  EXPECT_EQ(labels.StepDurationSec, "0.20");
  // 200 s / 0.015 s = 13333.33, and the part of a tick is dropped. The whole ticks last 13333 x
  // 0.015 = 199.995 s, so the actual duration is a little under the 200 s asked for.
  EXPECT_EQ(labels.TotalTicks, "13333");
  EXPECT_EQ(labels.TotalCycles, "66.67");
  EXPECT_EQ(labels.DurationMmss, "03:20");
  EXPECT_EQ(labels.ActualDuration, "199.99");
  EXPECT_EQ(labels.ActualDurationMmss, "03:19.99");
  values.Tempo = 200;
  // Twice the tempo halves the playing time, 199.995 / 2 = 99.9975, shown as 100.00. The tick
  // count does not depend on the tempo.
  EXPECT_EQ(TimingLabels(values).ActualDuration, "100.00");
  EXPECT_EQ(TimingLabels(values).TotalTicks, "13333");
}

TEST(SongTiming, BoxChecks) {
  struct Case {
    TimingBox Box;
    const char* Typed;
    TimingCheck Check;
  };
  // Most texts sit just inside or outside a limit: ticks per cycle from 11, steps from 2, tempo 50
  // to 200, duration up to 3600. "3.0" is unchanged because the number counts and not its
  // spelling.
  const Case cases[] = {
      {.Box = TimingBox::TicksPerCycle, .Typed = "10", .Check = TimingCheck::Refused},
      {.Box = TimingBox::TicksPerCycle, .Typed = "11", .Check = TimingCheck::Changed},
      {.Box = TimingBox::TicksPerCycle, .Typed = "200", .Check = TimingCheck::Unchanged},
      {.Box = TimingBox::TicksPerCycle, .Typed = "99999999999", .Check = TimingCheck::Refused},
      {.Box = TimingBox::StepsPerCycle, .Typed = "1", .Check = TimingCheck::Refused},
      {.Box = TimingBox::StepsPerCycle, .Typed = "2", .Check = TimingCheck::Changed},
      {.Box = TimingBox::Tempo, .Typed = "49", .Check = TimingCheck::Refused},
      {.Box = TimingBox::Tempo, .Typed = "201", .Check = TimingCheck::Refused},
      {.Box = TimingBox::Tempo, .Typed = "50", .Check = TimingCheck::Changed},
      {.Box = TimingBox::Duration, .Typed = "3600", .Check = TimingCheck::Changed},
      {.Box = TimingBox::Duration, .Typed = "3600.5", .Check = TimingCheck::Refused},
      {.Box = TimingBox::Duration, .Typed = "abc", .Check = TimingCheck::Refused},
      {.Box = TimingBox::CycleTime, .Typed = "0", .Check = TimingCheck::Refused},
      {.Box = TimingBox::CycleTime, .Typed = "-1", .Check = TimingCheck::Refused},
      {.Box = TimingBox::CycleTime, .Typed = "61", .Check = TimingCheck::Refused},
      {.Box = TimingBox::CycleTime, .Typed = "3.0", .Check = TimingCheck::Unchanged},
      // Half a tick of duration gives no ticks at all.
      {.Box = TimingBox::Duration, .Typed = "0.007", .Check = TimingCheck::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    // Fresh defaults for each case, so an accepted value cannot turn a later case into Unchanged
    // or Refused.
    SongTimingValues values;
    const SongTimingValues before = values;
    EXPECT_EQ(CheckTimingBox(c.Box, c.Typed, values), c.Check);
    // A refused or unchanged entry must leave the working value alone; the box text is compared
    // before and after.
    if (c.Check != TimingCheck::Changed) {
      EXPECT_EQ(TimingBoxText(c.Box, values), TimingBoxText(c.Box, before));
    }
  }
  SongTimingValues values;
  // Halves round to the even number: 16.5 becomes 16, the value already there, while 17.5 becomes
  // 18.
  EXPECT_EQ(CheckTimingBox(TimingBox::StepsPerCycle, "16.5", values), TimingCheck::Unchanged);
  EXPECT_EQ(CheckTimingBox(TimingBox::StepsPerCycle, "17.5", values), TimingCheck::Changed);
  EXPECT_EQ(values.StepsPerCycle, 18);
  // 0.001 s cycles of 2000 ticks over an hour: 7.2e9 ticks do not fit the song.
  EXPECT_EQ(CheckTimingBox(TimingBox::TicksPerCycle, "2000", values), TimingCheck::Changed);
  // Still accepted with the cycle at 3 s: 3600 / 3 x 2000 = 2.4 million ticks. Each box is checked
  // together with the values the others hold, so the order of these entries matters.
  EXPECT_EQ(CheckTimingBox(TimingBox::Duration, "3600", values), TimingCheck::Changed);
  EXPECT_EQ(CheckTimingBox(TimingBox::CycleTime, "0.001", values), TimingCheck::Refused);
  EXPECT_EQ(values.CycleTime, 3.0f);
  // 3600 / 0.1 x 2000 = 72 million ticks, which fit. The text then comes back without its leading
  // zero.
  EXPECT_EQ(CheckTimingBox(TimingBox::CycleTime, "0.1", values), TimingCheck::Changed);
  EXPECT_EQ(TimingBoxText(TimingBox::CycleTime, values), ".1");
}

class SongTimeFrmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(AppIniPath().c_str());
    OutBits = 16;
    OutChannels = 1;
    OutSampleRate = 11025;
    Song_New(Song);
    SongChanged = false;
    mixer = RegisterSongWithNewServer();
    // Registering the song sends tasks of its own; they are dropped so the tests see what the
    // dialog sends.
    mixer->Tasks.clear();
    windows.Log.clear();
  }
  void TearDown() override { std::remove(AppIniPath().c_str()); }

  // Sets the whole text without keystrokes. Nothing is checked yet: that takes Enter, a change of
  // focus or OK.
  void Type(QLineEdit* box, const char* text) {
    box->setFocus();
    box->setText(text);
  }
  // sendEvent delivers the key before it returns, so the box has handled it when the next line
  // runs, even in a dialog that was never shown.
  void Key(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }

  // Members are built in this order before SetUp runs, so the application and the server's
  // registration exist when SetUp asks for a new server.
  QtTestApp app;
  ShellTestEnv env;
  RecordingMessageSink messages;
  RecordingWindows windows;
  std::shared_ptr<TaskLog> mixer;
};

TEST_F(SongTimeFrmTest, ShowsTheSongAndItsLabels) {
  SongTimeFrm dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), "Song Timing");
  EXPECT_EQ(dialog.OkBtn->text(), "Ok");
  EXPECT_EQ(dialog.CycleTimeTxt->text(), "3");
  EXPECT_EQ(dialog.TicksPerCycleTxt->text(), "200");
  EXPECT_EQ(dialog.Duration_Txt->text(), "200");
  EXPECT_EQ(dialog.TickTimeLbl->text(), "0.015");
  EXPECT_EQ(dialog.SPM_Lbl->text(), "320/min.");
  EXPECT_EQ(dialog.DurationActmmssLbl->text(), "03:19.99");
  EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("SongTimeFrm.png")));

  // Enter checks the box: the labels follow; Esc puts the working value back.
  Type(dialog.TempoTxt, "200");
  Key(dialog.TempoTxt, Qt::Key_Return);
  EXPECT_EQ(dialog.DurationActLbl->text(), "100.00");
  EXPECT_TRUE(dialog.TimingChanged);
  Type(dialog.TempoTxt, "150");
  Key(dialog.TempoTxt, Qt::Key_Escape);
  // The value put back is the 200 accepted above, not the song's 100. Esc would normally close a
  // QDialog, so the box has to keep the key to itself.
  EXPECT_EQ(dialog.TempoTxt->text(), "200");
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SongTimeFrmTest, RefusedValueKeepsTheFocus) {
  SongTimeFrm dialog;
  dialog.show();
  // Keyboard focus is held by a widget of the active window, so the focus checks below need this
  // one active.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  for (const char* typed : {"0", "61"}) {
    Type(dialog.CycleTimeTxt, typed);
    dialog.Duration_Txt->setFocus();
    EXPECT_EQ(dialog.CycleTimeTxt->text(), "3");
    // Waited for, because the focus may return only once events are processed; the text is already
    // restored.
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.CycleTimeTxt->hasFocus(); }));
  }
  // OK with a refused value in the box does not close.
  Type(dialog.CycleTimeTxt, "0");
  // click() does not move the focus, so the box is not left first and OK has to check it itself.
  dialog.OkBtn->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.CycleTimeTxt->text(), "3");
  EXPECT_FALSE(dialog.TimingChanged);
  dialog.CancelBtn->click();
  EXPECT_FALSE(SongChanged);
}

TEST_F(SongTimeFrmTest, OkWithoutChangeSendsNothing) {
  SongTimeFrm dialog;
  // 100 is the song's tempo already, so OK accepts the text as no change and leaves song, server
  // and windows alone.
  Type(dialog.TempoTxt, "100");
  dialog.OkBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(mixer->Tasks.empty());
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(windows.Log.empty());
}

TEST_F(SongTimeFrmTest, ChangedAndBackStillPlacesEveryPatternAgain) {
  // Everything rendered once: the blocks and steps are prepared.
  const int32_t prepared_block = Song.Tracks[2].Tunes[1].Blocks[1].PreparedStamp;
  const int32_t prepared_step = Song.Tracks[1].Tunes[1].Steps[1].PreparedStamp;
  // -1 would mean never prepared; two such stamps would also compare equal below and prove nothing
  // about reuse.
  ASSERT_NE(prepared_block, -1);
  const int32_t tune_stamp = Song.Tracks[2].Tunes[1].ChangeStamp;
  SongTimeFrm dialog;
  Type(dialog.TicksPerCycleTxt, "100");
  Key(dialog.TicksPerCycleTxt, Qt::Key_Return);
  Type(dialog.TicksPerCycleTxt, "200");
  Key(dialog.TicksPerCycleTxt, Qt::Key_Return);
  // Going back to 200 does not clear the flag: it records that a value was accepted, not that the
  // result differs.
  EXPECT_TRUE(dialog.TimingChanged);
  dialog.OkBtn->click();

  EXPECT_EQ(Song.TicksPerCycle, 200);
  EXPECT_EQ(Song.TotalTicks, 13333);
  // 13333 ticks / 200 = 66.67 cycles, counted as 67 in the song.
  EXPECT_EQ(Song.TotalCycles, 67);
  EXPECT_EQ(Song.TempoTickTime, 3.0f / 200.0f);
  // Two accepted edits raise the stamp once, because the patterns are placed again at OK and not
  // at each Enter.
  EXPECT_EQ(Song.Tracks[2].Tunes[1].ChangeStamp, tune_stamp + 1);
  // Every block and step wave reused.
  EXPECT_EQ(Song.Tracks[2].Tunes[1].Blocks[1].PreparedStamp, prepared_block);
  EXPECT_EQ(Song.Tracks[1].Tunes[1].Steps[1].PreparedStamp, prepared_step);
  CallLog children;
  for (const std::string& call : windows.Log) {
    // rfind from position 0 matches a prefix; the main window's calls are left out of the
    // comparison.
    if (call.rfind("Mother.", 0) != 0) children.push_back(call);
  }
  EXPECT_EQ(children, (CallLog{"Arrangement.Track_GraphRefresh(0,0)", "Arrangement.DisplayTempo()",
                               "CycleEditor.FillUpForm()"}));
  EXPECT_EQ(
      mixer->Tasks,
      (Tasks{{.number = 1, .track = 1}, {.number = 1, .track = 2}, {.number = 3, .track = 0}}));
  EXPECT_TRUE(SongChanged);
}

TEST_F(SongTimeFrmTest, NewGridRendersEveryTrackThenSendsTheFormat) {
  SongTimeFrm dialog;
  Type(dialog.CycleTimeTxt, "2");
  Key(dialog.CycleTimeTxt, Qt::Key_Return);
  Type(dialog.Duration_Txt, "60");
  Key(dialog.Duration_Txt, Qt::Key_Return);
  dialog.OkBtn->click();
  EXPECT_EQ(Song.CycleTime, 2.0f);
  EXPECT_EQ(Song.TickTime, 2.0f / 200);
  EXPECT_EQ(Song.Duration, 60.0f);
  // A tick is 2 / 200 = 0.01 s, so 60 s hold 6000 ticks, and 60 / 2 = 30 cycles.
  EXPECT_EQ(Song.TotalTicks, 6000);
  EXPECT_EQ(Song.TotalCycles, 30);
  EXPECT_EQ(
      mixer->Tasks,
      (Tasks{{.number = 1, .track = 1}, {.number = 1, .track = 2}, {.number = 3, .track = 0}}));
}

TEST_F(SongTimeFrmTest, AFailingRenderShowsTheFailureAndTheSongKeepsItsNewGrid) {
  // Has to follow SetUp, which installs a working client; from here on each call to the server
  // throws.
  UseGoneMixer();
  SongTimeFrm dialog;
  Type(dialog.TempoTxt, "150");
  Key(dialog.TempoTxt, Qt::Key_Return);
  dialog.OkBtn->click();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, kGoneServerError);
  // The new timing is in the song before the render fails and is not taken back; the dialog still
  // closes as accepted.
  EXPECT_EQ(Song.Tempo, 150);
  EXPECT_TRUE(SongChanged);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
