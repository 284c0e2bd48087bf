// The options dialog against a real mixing server: what OK writes, renders and sends, the loop
// delay box, the start-up choice, the guide level, the colours, the sound-driver buttons and the
// DirectX report.
#include "composer/shell/options_frm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/shell/directx_report.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/startup.h"
#include "composer/shell/user_guide.h"
#include "platform/ini_file.h"
#include "platform/ui/color_dialog.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/sound_driver.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/engine/mixed_song_fixture.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/composer/shell/shell_test_env.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;
using namespace playback;

namespace {

using Tasks = std::vector<TaskLog::Task>;

// The keys of the settings file as "section/key=value" lines, in file order.
std::vector<std::string> SettingsLines() {
  // Reads the file directly instead of asking for known keys, so extra entries and their order
  // show up as well. A missing file gives an empty list.
  std::ifstream file(AppIniPath());
  std::vector<std::string> lines;
  std::string section;
  for (std::string line; std::getline(file, line);) {
    // Lines may end in a carriage return and a line feed, and getline removes only the latter.
    // Stripping comes before the empty check so that a blank line with a lone carriage return is
    // skipped too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      // Drops both brackets: "[General]" has 9 characters, so 7 are taken from position 1, giving
      // "General". The keys that follow then read like "General/ShowNewUserGuide=1".
      section = line.substr(1, line.size() - 2);
    } else {
      lines.push_back(section + "/" + line);
    }
  }
  return lines;
}

// Gives each test default settings, a fresh song registered with a new mixing server, and
// recording child windows. The dialog takes its starting values from globals and the settings
// file, so a test sets those before constructing OptionsFrm. UpdateEditings then applies the
// choices with the dialog still open, while OkBtn applies them and closes it. The results show in
// the globals, the settings file, the mixer's task log and the windows' call log.
class OptionsFrmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(AppIniPath().c_str());
    OutBits = 16;
    OutChannels = 2;
    OutSampleRate = 44100;
    LoopPlayOn = false;
    LoopDelayMs = 500;
    UserGuideOn = true;
    // Runs after the settings file is gone, so the colours return to their defaults and one test's
    // choice does not reach the next.
    WaveColors_Read();
    Song_New(Song);
    mixer = RegisterSongWithNewServer();
    // Registering the song may itself leave entries in the logs. Both are emptied so that the
    // tests see only what the dialog causes.
    mixer->Tasks.clear();
    windows.Log.clear();
  }
  void TearDown() override {
    ui::SetColorDialogAnswerer({});
    std::remove(AppIniPath().c_str());
    // The driver buttons act at once: the next test finds the driver off and no player, as a
    // program starts.
    PlayDll.reset();
    // The flag goes back to 0 together with the player, so that the two agree when the next test
    // starts.
    SoundDriverOn = 0;
  }

  QtTestApp app;
  ShellTestEnv env;
  RecordingMessageSink messages;
  RecordingWindows windows;
  std::shared_ptr<TaskLog> mixer;
};

TEST_F(OptionsFrmTest, OkUnchangedWritesTheGuideAndStartUpOnly) {
  OptionsFrm dialog;
  EXPECT_EQ(dialog.size(), QSize(374, 286));
  EXPECT_EQ(dialog.windowTitle(), "Options");
  // 500 ms shows as seconds without a leading zero.
  EXPECT_EQ(dialog.LoopDely_Txt->text(), ".5");
  EXPECT_EQ(dialog.StartUp_Cmb->currentText(), "Sample Music");
  // The channel and bit buttons are indexed by the value they stand for, 2 channels and 16 bits,
  // not by position.
  EXPECT_TRUE(dialog.Channal_Option[2]->isChecked());
  EXPECT_TRUE(dialog.Bit_Option[16]->isChecked());
  EXPECT_EQ(dialog.Sample_Size_Option->currentData().toInt(), 44100);
  EXPECT_TRUE(dialog.Guide_Option[1]->isChecked());
  // The dialog has not been shown, so isVisible() would be false for everything. isVisibleTo asks
  // whether the frame would show along with its dialog. Frames count from 1 and tabs from 0, hence
  // the tab + 1 below.
  EXPECT_TRUE(dialog.TabFrame[1]->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.TabFrame[3]->isVisibleTo(&dialog));
  for (int tab = 0; tab < 4; ++tab) {
    dialog.TabStrip1->setCurrentIndex(tab);
    EXPECT_TRUE(dialog.TabFrame[tab + 1]->isVisibleTo(&dialog));
    EXPECT_TRUE(
        dialog.grab().save(QDir::temp().filePath(QString("OptionsFrm_%1.png").arg(tab + 1))));
  }
  dialog.OkBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Only these two are written every time. Format, loop delay and colours are stored when they
  // differ, so they must be missing here, and with no format change the server gets no task.
  EXPECT_EQ(SettingsLines(),
            (std::vector<std::string>{"General/ShowNewUserGuide=1", "Setting/StartUp=0"}));
  EXPECT_TRUE(mixer->Tasks.empty());
  // The loop setting is applied whatever it is.
  EXPECT_NE(std::find(windows.Log.begin(), windows.Log.end(), "Arrangement.ShowLoopState(0)"),
            windows.Log.end());
}

TEST_F(OptionsFrmTest, ColoursOnlyRecolourAndRedrawWithoutRendering) {
  // Every picture is marked as drawn first, so that the cleared flags at the end prove a redraw
  // was asked for.
  for (int32_t t = 1; t <= Song.TrackCount; ++t) Song.Tracks[t].PicDrawn = true;
  TotalPicDrawn = true;
  OptionsFrm dialog;
  dialog.ColorNmLst->setCurrentRow(3);
  // A cancelled colour dialog changes nothing.
  ui::SetColorDialogAnswerer([](BgrColor) { return std::optional<BgrColor>(); });
  dialog.ColorBtn->click();
  // The dialog edits its own copy in WorkColors. The global colour changes only when
  // UpdateEditings runs.
  EXPECT_EQ(dialog.WorkColors[3], NormalBackColor);
  BgrColor offered = 0;
  ui::SetColorDialogAnswerer([&offered](BgrColor initial) {
    offered = initial;
    return std::optional<BgrColor>(0x332211);
  });
  dialog.ColorBtn->click();
  // The colour dialog opens on the item's present colour, which here is still the default.
  EXPECT_EQ(offered, 0xD6BEBFu);
  EXPECT_EQ(dialog.WorkColors[3], 0x332211u);
  dialog.UpdateEditings();

  EXPECT_EQ(NormalBackColor, 0x332211u);
  const std::vector<std::string> lines = SettingsLines();
  // All seven colours are written although only one was changed. rfind with position 0 matches
  // only at the start of the line, so it works as a prefix test.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("Color/", 0) == 0; }),
            7);
  // The file holds the colour in decimal: 0x332211 is stored as 3351057.
  EXPECT_EQ(ReadAppIni("Color", "NormalBackColor", ""), std::to_string(0x332211));
  const BgrColor back = 0x332211;
  // Each child must receive the new colours, in whatever order. The arrangement also takes the
  // line cursor colour, and the cycle editor is refilled as well.
  for (const std::string& call :
       {"Collection.SetDisplayColors" + Args({back, PlayPosIndiColor}),
        "CycleEditor.SetDisplayColors" + Args({back, PlayPosIndiColor}),
        std::string("CycleEditor.FillUpForm()"),
        "Arrangement.SetDisplayColors" + Args({back, LineCursorColor, PlayPosIndiColor})}) {
    EXPECT_NE(std::find(windows.Log.begin(), windows.Log.end(), call), windows.Log.end()) << call;
  }
  for (int32_t t = 1; t <= Song.TrackCount; ++t) EXPECT_FALSE(Song.Tracks[t].PicDrawn);
  EXPECT_FALSE(TotalPicDrawn);
  EXPECT_TRUE(mixer->Tasks.empty());

  // The presets: all defaults, one default, one back to its global.
  OptionsFrm again;
  again.ColorNmLst->setCurrentRow(3);
  // Button 1 gives the selected item its default, button 2 returns it to the global colour in use,
  // and button 0 resets every item. Row 6 was not selected, so its value shows that button 0
  // reaches beyond the selection.
  again.ColorPresetBtn[1]->click();
  EXPECT_EQ(again.WorkColors[3], 0xD6BEBFu);
  again.ColorPresetBtn[2]->click();
  EXPECT_EQ(again.WorkColors[3], 0x332211u);
  again.ColorPresetBtn[0]->click();
  EXPECT_EQ(again.WorkColors[3], 0xD6BEBFu);
  EXPECT_EQ(again.WorkColors[6], 0xD701FCu);
}

TEST_F(OptionsFrmTest, FormatChangeRendersEveryTrackOnceThenSendsTheFormat) {
  // The change stamps are noted beforehand because rendering shows itself by raising them.
  const int32_t block_stamp = Song.Tracks[2].Tunes[1].Blocks[1].ChangeStamp;
  const int32_t step_stamp = Song.Tracks[1].Tunes[1].Steps[1].ChangeStamp;
  const int32_t tune_stamp = Song.Tracks[1].Tunes[1].ChangeStamp;
  SongChanged = false;
  OptionsFrm dialog;
  dialog.Channal_Option[1]->setChecked(true);
  dialog.Bit_Option[8]->setChecked(true);
  dialog.UpdateEditings();
  EXPECT_EQ(OutChannels, 1);
  EXPECT_EQ(OutBits, 8);
  EXPECT_EQ(ReadAppIni("Wave File Format", "Channal", ""), "1");
  EXPECT_EQ(ReadAppIni("Wave File Format", "Sample Size", ""), "8");
  // The rate was not touched, so its key must not be written. The default "none" tells a missing
  // key from an empty one.
  EXPECT_EQ(ReadAppIni("Wave File Format", "Sample Rate", "none"), "none");
  // Channels and bits both changed, yet the stamp rises by only 1: the dialog renders once for all
  // changes together. Blocks and steps are stamped, while the tune's own stamp stays as it was.
  EXPECT_EQ(Song.Tracks[2].Tunes[1].Blocks[1].ChangeStamp, block_stamp + 1);
  EXPECT_EQ(Song.Tracks[1].Tunes[1].Steps[1].ChangeStamp, step_stamp + 1);
  EXPECT_EQ(Song.Tracks[1].Tunes[1].ChangeStamp, tune_stamp);
  // One task numbered 1 for each of the two tracks, then a single task numbered 3 on track 0 that
  // carries the format. The format comes last, after all the tracks.
  EXPECT_EQ(
      mixer->Tasks,
      (Tasks{{.number = 1, .track = 1}, {.number = 1, .track = 2}, {.number = 3, .track = 0}}));
  // The output format is a program setting and not part of the song, so there is nothing new to
  // save.
  EXPECT_FALSE(SongChanged);

  // A rate through the list's item data; with no tracks only the format goes.
  Song.TrackCount = 0;
  mixer->Tasks.clear();
  OptionsFrm rate;
  // The first list entry carries 11025 as its item data, and that number is what gets stored.
  rate.Sample_Size_Option->setCurrentIndex(0);
  rate.UpdateEditings();
  EXPECT_EQ(OutSampleRate, 11025);
  EXPECT_EQ(ReadAppIni("Wave File Format", "Sample Rate", ""), "11025");
  EXPECT_EQ(mixer->Tasks, (Tasks{{.number = 3, .track = 0}}));
}

TEST_F(OptionsFrmTest, LoopDelayBox) {
  struct Case {
    const char* Typed;
    const char* Shown;
    int32_t Milliseconds;
  };
  // The delay is typed in seconds from 0 to 10, both included. Outside that range, as with 12 or
  // -0.1, the box goes back to 0.5 and 500 ms is stored. Text that is no number counts as 0 and
  // stays in the box. 1.0625 makes 1062.5 ms, which is kept as 1062.
  const Case cases[] = {
      {.Typed = "abc", .Shown = "abc", .Milliseconds = 0},
      {.Typed = "12", .Shown = "0.5", .Milliseconds = 500},
      {.Typed = "1.0625", .Shown = "1.0625", .Milliseconds = 1062},
      {.Typed = "-0.1", .Shown = "0.5", .Milliseconds = 500},
      {.Typed = "10", .Shown = "10", .Milliseconds = 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    // No case yields 777, so a delay that was never applied cannot pass for a right one.
    LoopDelayMs = 777;
    OptionsFrm dialog;
    dialog.LoopDely_Txt->setText(c.Typed);
    dialog.UpdateEditings();
    EXPECT_EQ(dialog.LoopDely_Txt->text(), c.Shown);
    EXPECT_EQ(LoopDelayMs, c.Milliseconds);
    EXPECT_EQ(ReadAppIni("Setting", "LoopDelay", ""), std::to_string(c.Milliseconds));
  }
  // The other direction, from milliseconds to text: needless zeros and a bare decimal point are
  // dropped, but 0 itself still shows a digit.
  for (const auto& [milliseconds, shown] :
       std::vector<std::pair<int32_t, QString>>{{1250, "1.25"}, {2000, "2"}, {0, "0"}}) {
    LoopDelayMs = milliseconds;
    OptionsFrm dialog;
    EXPECT_EQ(dialog.LoopDely_Txt->text(), shown);
  }
}

// The dialog shows what start-up will do, and OK with the choice untouched keeps it so.
TEST_F(OptionsFrmTest, StartUpShowsWhatStartUpDoes) {
  struct Case {
    const char* Stored;  // nullptr: no setting
    const char* Shown;
  };
  // Fractions are cut off, so 1.5 selects 1 and 2.9 selects 2. A missing setting, text that is no
  // number, and values outside 0 to 2 all fall back to 0, the sample song.
  const Case cases[] = {
      {.Stored = nullptr, .Shown = "Sample Music"}, {.Stored = "7", .Shown = "Sample Music"},
      {.Stored = "-1", .Shown = "Sample Music"},    {.Stored = "abc", .Shown = "Sample Music"},
      {.Stored = "1", .Shown = "Blank Music"},      {.Stored = "1.5", .Shown = "Blank Music"},
      {.Stored = "2.9", .Shown = "Last Music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored ? c.Stored : "no setting");
    // Removes what the previous case left, so that the case without a stored value really has
    // none.
    std::remove(AppIniPath().c_str());
    if (c.Stored) WriteAppIni("Setting", "StartUp ", c.Stored);
    const int32_t start_up = StartUpSetting();
    OptionsFrm dialog;
    EXPECT_EQ(dialog.StartUp_Cmb->currentText(), c.Shown);
    EXPECT_EQ(dialog.StartUp_Cmb->currentIndex(), start_up);
    dialog.UpdateEditings();
    // Compares the choice that start-up would make and not the stored text, which may change from
    // "2.9" to a whole number.
    EXPECT_EQ(StartUpSetting(), start_up);
  }
}

TEST_F(OptionsFrmTest, StartUpAndGuideLevel) {
  WriteAppIni("Setting", "StartUp ", "2.9");
  {
    // Each block makes a new dialog, so every one starts from what the one before it stored.
    OptionsFrm dialog;
    EXPECT_EQ(dialog.StartUp_Cmb->currentText(), "Last Music");
    dialog.StartUp_Cmb->setCurrentIndex(1);
    dialog.UpdateEditings();
    EXPECT_EQ(ReadAppIni("Setting", "StartUp", ""), "1");
  }
  {
    OptionsFrm dialog;
    EXPECT_EQ(dialog.StartUp_Cmb->currentText(), "Blank Music");
    dialog.Guide_Option[0]->setChecked(true);
    dialog.UpdateEditings();
    EXPECT_FALSE(UserGuideOn);
    EXPECT_EQ(ReadAppIni("General", "ShowNewUserGuide", ""), "0");
  }
  // "I am new user": every dismissed note forgotten (no file is fine too), the guide on.
  {
    // The temporary stream closes at the end of this statement, so the note is on disk before the
    // dialog is created.
    std::ofstream(UserGuideIniPath()) << "[I Know]\nnote=Yes\n";
    OptionsFrm dialog;
    EXPECT_TRUE(dialog.Guide_Option[0]->isChecked());
    dialog.Guide_Option[2]->setChecked(true);
    dialog.UpdateEditings();
    EXPECT_TRUE(UserGuideOn);
    // Dismissed notes are forgotten by deleting their whole file. The next block repeats the
    // choice with the file already gone, and the final check confirms that this raised no message.
    EXPECT_FALSE(std::filesystem::exists(UserGuideIniPath()));
    EXPECT_EQ(ReadAppIni("General", "ShowNewUserGuide", ""), "1");
  }
  {
    OptionsFrm dialog;
    dialog.Guide_Option[2]->setChecked(true);
    dialog.UpdateEditings();
    EXPECT_TRUE(UserGuideOn);
  }
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(OptionsFrmTest, SoundDriverButtonsActAtOnce) {
  OptionsFrm dialog;
  dialog.SoundDriverBtn[0]->click();
  EXPECT_NE(SoundDriverOn, 1);
  // isHidden reads the widget's own flag, which works although the dialog is never shown.
  EXPECT_FALSE(dialog.DSoundOnImg[0]->isHidden());
  EXPECT_TRUE(dialog.DSoundOnImg[1]->isHidden());
  EXPECT_TRUE(dialog.DSoundOnImg[2]->isHidden());
  EXPECT_TRUE(dialog.SoundDriverBtn[1]->isEnabled());
  // The button for the present state is disabled, so only the opposite switch can be pressed.
  EXPECT_FALSE(dialog.SoundDriverBtn[0]->isEnabled());
  // The state pictures share one spot, so no more than one of them may be showing at a time.
  EXPECT_EQ(dialog.DSoundOnImg[1]->pos(), dialog.DSoundOnImg[0]->pos());

  dialog.SoundDriverBtn[1]->click();
  EXPECT_EQ(SoundDriverOn, 1);
  EXPECT_FALSE(dialog.DSoundOnImg[1]->isHidden());
  EXPECT_TRUE(dialog.DSoundOnImg[0]->isHidden());
  EXPECT_FALSE(dialog.SoundDriverBtn[1]->isEnabled());
  EXPECT_TRUE(dialog.SoundDriverBtn[0]->isEnabled());
  EXPECT_TRUE(dialog.SoundDriverBtn[2]->isEnabled());
  EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("OptionsFrm_driver_on.png")));

  // The dummy device answers as DirectX 7.
  dialog.SoundDriverBtn[2]->click();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "Your have DirectX7");
  EXPECT_EQ(messages.Messages[0].Title, "Test Sucess");
  // Cancel keeps what the buttons did.
  dialog.CancelBtn->click();
  // The driver buttons act when clicked and not on OK, so Cancel has nothing to undo.
  EXPECT_EQ(SoundDriverOn, 1);
}

TEST_F(OptionsFrmTest, AFailingRenderShowsTheFailureAndKeepsWhatWasStored) {
  UseGoneMixer();
  OptionsFrm dialog;
  dialog.Channal_Option[1]->setChecked(true);
  dialog.OkBtn->click();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, kGoneServerError);
  // The new format is stored before the render is tried. When the server fails, the error shows
  // once, the setting stays and the dialog still closes as accepted.
  EXPECT_EQ(OutChannels, 1);
  EXPECT_EQ(ReadAppIni("Wave File Format", "Channal", ""), "1");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OptionsFrmTest, MouseOverEachControlShowsItsStatusTip) {
  OptionsFrm dialog;
  dialog.show();
  // The mouse moves below need a window that is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Tab is the zero-based page that holds the control. An empty Tip means that hovering must clear
  // whatever tip was showing.
  const struct {
    int Tab;
    QWidget* Control;
    const char* Tip;
  } cases[] = {
      {.Tab = 0,
       .Control = dialog.LoopDely_Txt,
       .Tip = "Enter the Delay in seconds between looping sound while test playing"},
      {.Tab = 0,
       .Control = dialog.LoopPlay_Chk,
       .Tip = "Check \"ON\" to keep playing the sound contionously"},
      {.Tab = 0,
       .Control = dialog.SoundDriverBtn[2],
       .Tip = "Click to check DirectX version in this PC."},
      {.Tab = 2, .Control = dialog.ColorNmLst, .Tip = "Choose an item here and choose a color"},
      {.Tab = 2, .Control = dialog.ColorBtn, .Tip = "Click here to choose a color"},
      {.Tab = 2,
       .Control = dialog.ColorPresetBtn[0],
       .Tip = "Click to set all colors to default colors"},
      {.Tab = 3, .Control = dialog.GuideImg, .Tip = ""},
      {.Tab = 0, .Control = dialog.OkBtn, .Tip = ""},
      {.Tab = 0, .Control = dialog.HelpBtn, .Tip = "Display help related to this window."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tip);
    // A control on a hidden page would not get the mouse, so its page is brought to the front
    // first.
    dialog.TabStrip1->setCurrentIndex(c.Tab);
    // The marker differs from every expected tip, including the empty one, so a control that
    // reports nothing cannot pass as one that reports an empty tip.
    windows.Mother.Tip = "(none)";
    QTest::mouseMove(c.Control, QPoint(4, 4));
    EXPECT_EQ(windows.Mother.Tip, c.Tip);
  }
}

TEST(DirectXReport, EveryVersionAnswer) {
  const std::string first = "Songloom can manage play better with DirectX7 or higher.\r\n";
  const std::string last =
      "\r\nPlease visit our home page and in the links page you will find links to download "
      "DirectX7a.";
  // The last digit of the second argument is the version named in the text: 0x00040005 reads as
  // DirectX5, which is below 7 and so gets the advice text and no title.
  const DirectXReport earlier = DirectX7Report(1, 0x00040005);
  EXPECT_EQ(earlier.Text, first + "An earlier version (DirectX5) is found in your PC." + last);
  EXPECT_EQ(earlier.Title, "");
  const DirectXReport seven = DirectX7Report(1, 0x00040007);
  EXPECT_EQ(seven.Text, "Your have DirectX7");
  EXPECT_EQ(seven.Title, "Test Sucess");
  EXPECT_EQ(DirectX7Report(1, 0x00040009).Text, "Your have DirectX9");
  // A first argument of 0 means that detection failed, and it outweighs the version: even with a 7
  // the error text is given.
  const DirectXReport failed = DirectX7Report(0, 0x00040007);
  EXPECT_EQ(failed.Text, first + "There was an error detecting DirectX version in your PC." + last);
}

}  // namespace
