// The title column's hover images and preview timer, and the track commands.
#include <gtest/gtest.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "kids/engine/play_front.h"
#include "kids/engine/song_model.h"
#include "kids/ui/kids_boxes.h"
#include "platform/ui/file_dialog.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

using TitleColumnTest = KidsUiTest;

// Answers the next Msg3BtnFrm with the button of that index.
void AnswerChoice(int32_t index) {
  WhenModalOpens(
      [index](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(index)->click(); });
}

// A wave file made by sox: 11025 Hz, 8 bits, mono, silent, of the given seconds.
std::string MakeSilentWave(const std::string& path, const char* seconds) {
  const std::string command = "sox -n -r 11025 -b 8 -c 1 '" + path + "' trim 0 " + seconds;
  EXPECT_EQ(std::system(command.c_str()), 0);
  return path;
}

TEST_F(TitleColumnTest, HoverZones) {
  MainFrm& window = OpenMainWindow();
  struct Case {
    int x, y;
    bool tune, remove, play;
  };
  const int top = 20;  // track 1
  const Case cases[] = {
      {.x = 22, .y = top + 20, .tune = true, .remove = false, .play = false},
      {.x = 56, .y = top + 20, .tune = true, .remove = false, .play = false},
      {.x = 57, .y = top + 20, .tune = false, .remove = false, .play = false},
      {.x = 75, .y = top + 15, .tune = false, .remove = false, .play = false},
      {.x = 75, .y = top + 16, .tune = false, .remove = true, .play = false},
      {.x = 75, .y = top + 29, .tune = false, .remove = true, .play = false},
      {.x = 75, .y = top + 30, .tune = false, .remove = false, .play = false},
      {.x = 100, .y = top + 20, .tune = false, .remove = false, .play = true},
      {.x = 134, .y = top + 20, .tune = false, .remove = false, .play = true},
  };
  for (const Case& c : cases) {
    MoveMouse(window.TrackTitlePic, QPoint(c.x, c.y));
    EXPECT_EQ(!window.TrackTuneBtn->isHidden(), c.tune) << c.x << "," << c.y;
    EXPECT_EQ(!window.TrackDeleteBtn->isHidden(), c.remove) << c.x << "," << c.y;
    EXPECT_EQ(!window.TrackPlayBtn->isHidden(), c.play) << c.x << "," << c.y;
    EXPECT_TRUE(window.TrackAudioBtn->isHidden());
  }
  MoveMouse(window.TrackTitlePic, QPoint(30, 66 + 20));
  EXPECT_EQ(window.ButtonTrackNo, 2);
  EXPECT_EQ(window.TrackTuneBtn->y(), 66 + 6);
  Grab(window, "hover_tune");
  MoveMouse(window.TrackTitlePic, QPoint(110, 66 + 20));
  EXPECT_EQ(window.TrackPlayBtn->y(), 66 + 7);
  Grab(window, "hover_play");
  MoveMouse(window.TrackTitlePic, QPoint(75, 66 + 20));
  EXPECT_EQ(window.TrackDeleteBtn->y(), 66 + 15);
  Grab(window, "hover_delete");
  // A move over the grid hides them all.
  MoveMouse(window.TrackPic, QPoint(30, 30));
  EXPECT_TRUE(window.TrackDeleteBtn->isHidden());
  EXPECT_FALSE(window.TrackButtonsShown);
  // Scrolled near the song's end, the title entry's right part lies beyond the last cell.
  window.LeftCellNo = 620;
  MoveMouse(window.TrackTitlePic, QPoint(110, top + 20));
  EXPECT_TRUE(window.TrackPlayBtn->isHidden());
  EXPECT_FALSE(window.TrackButtonsShown);
  // An unnamed tune's tool tip.
  window.LeftCellNo = 1;
  MoveMouse(window.TrackTitlePic, QPoint(30, top + 20));
  MoveMouse(window.TrackTuneBtn, QPoint(5, 5));
  EXPECT_EQ(window.TrackTuneBtn->toolTip(), "Tune Button");
  EXPECT_TRUE(window.TrackTitlePlayTimer.isActive());
}

// One move of the pointer through the window system to a point of the title column; the pointer
// then rests there.
void RestOn(MainFrm& window, QPoint at) {
  QCursor::setPos(window.TrackTitlePic->mapToGlobal(at));
}

bool ClueShows(MainFrm& window, const QString& clue) {
  return QTest::qWaitFor([&] { return window.StatusLbl->text() == clue; });
}

// The image laid under a resting pointer is only entered, never moved over: its clue shows all
// the same, and over the tune picture the preview plays.
TEST_F(TitleColumnTest, ARestingPointerGetsTheClueAndThePreviewOfTheImageUnderIt) {
  MainFrm& window = OpenMainWindow();
  const SoundDriverOn driver(&window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  RestOn(window, QPoint(75, 66 + 20));  // track 2's delete picture
  EXPECT_TRUE(ClueShows(window, "Delete button, Click to delete this track"));
  EXPECT_FALSE(window.TrackDeleteBtn->isHidden());
  EXPECT_EQ(window.ButtonTrackNo, 2);
  Grab(window, "resting_on_delete");
  RestOn(window, QPoint(110, 20 + 20));  // track 1's play picture
  EXPECT_TRUE(ClueShows(window, "Track play button, use it to test play this track"));
  RestOn(window, QPoint(30, 20 + 20));  // track 1's tune picture
  EXPECT_TRUE(ClueShows(window, "Tune button, Click to choose a tune, keep mouse over it to play"));
  EXPECT_EQ(window.TrackTuneBtn->toolTip(), "Tune Button");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.SoundStatusLbl->text() == "Playing Star"; }));
  EXPECT_EQ(window.ButtonTrackNo, 1);
  EXPECT_TRUE(CurSong.Tracks[1].Tune.TuneWaveReady);
}

TEST_F(TitleColumnTest, PreviewTicks) {
  MainFrm& window = OpenMainWindow();
  // Nothing to preview: the first tick switches the timer off.
  window.TrackTitlePlayTimer_Tick();
  EXPECT_FALSE(window.TrackTitlePlayTimer.isActive());
  // Tune hover: an unrendered tune is rendered; 16 steps at 320 re-arm at 4000 ms.
  window.ButtonTrackNo = 1;
  window.TrackTuneBtn->show();
  EXPECT_FALSE(CurSong.Tracks[1].Tune.TuneWaveReady);
  window.TrackTitlePlayTimer_Tick();
  EXPECT_TRUE(CurSong.Tracks[1].Tune.TuneWaveReady);
  EXPECT_TRUE(window.TrackTitlePlayTimer.isActive());
  EXPECT_EQ(window.TrackTitlePlayTimer.interval(), 4000);
  window.TrackTuneBtn->hide();
  // Audio hover: an empty recording re-checks every second; 2 s → 3000; 100 s → 101000.
  KidsTrackType& track = CurSong.Tracks[2];
  track.Kind = kAudioTrack;
  window.ButtonTrackNo = 2;
  window.TrackAudioBtn->show();
  window.TrackTitlePlayTimer_Tick();
  EXPECT_EQ(window.TrackTitlePlayTimer.interval(), 1000);
  for (const auto& [seconds, interval] : {std::pair{2, 3000}, std::pair{100, 101000}}) {
    track.Audio.SampleRate = 11025;
    track.Audio.Length = 11025 * seconds;
    window.TrackTitlePlayTimer_Tick();
    EXPECT_EQ(window.TrackTitlePlayTimer.interval(), interval);
  }
  track.Audio.SampleRate = 0;
  window.TrackTitlePlayTimer_Tick();
  EXPECT_EQ(window.TrackTitlePlayTimer.interval(), 1000);
  window.TrackAudioBtn->hide();
  // Brush painting: 3 s of a 16-step tune at 320 without a pause.
  window.Painting = true;
  window.PaintTrackNo = 1;
  window.TrackTitlePlayTimer_Tick();
  EXPECT_EQ(window.TrackTitlePlayTimer.interval(), 3000);
  EXPECT_TRUE(window.TrackTitlePlayTimer.isActive());
  // The eraser: off at the first tick.
  window.CurrentTool = 2;
  window.TrackTitlePlayTimer_Tick();
  EXPECT_FALSE(window.TrackTitlePlayTimer.isActive());
  // While a grid play runs, ticks do nothing.
  window.CurrentTool = 1;
  window.TrackTitlePlayTimer.start();
  PlayTrackNo = -1;
  window.TrackTitlePlayTimer.setInterval(1234);
  window.TrackTitlePlayTimer_Tick();
  EXPECT_EQ(window.TrackTitlePlayTimer.interval(), 1234);
  PlayTrackNo = 0;
}

TEST_F(TitleColumnTest, AddMusicTrackWithAChosenTune) {
  MainFrm& window = OpenMainWindow();
  RecordingDialogs dialogs;
  dialogs.ChosenName = "Rock";
  InitTune(ChosenTune);
  ChosenTune.Name = "Rock";
  ChosenTune.Steps[1].On = 1;
  ChosenTune.Steps[1].Beat.Name = "g_acoustic guitar high";
  AnswerChoice(2);
  window.TrackAddBtn_Click();
  ASSERT_EQ(CurSong.TrackCount, 3);
  EXPECT_EQ(CurSong.Tracks[3].Tune.Name, "Rock");
  EXPECT_TRUE(KidsSongChanged);
  EXPECT_EQ(dialogs.Calls, std::vector<std::string>{"ChooseTune: "});
  // The chooser cancelled, or the box's Cancel: nothing.
  KidsSongChanged = false;
  dialogs.ChosenName.clear();
  AnswerChoice(2);
  window.TrackAddBtn_Click();
  AnswerChoice(0);
  window.TrackAddBtn_Click();
  EXPECT_EQ(CurSong.TrackCount, 3);
  EXPECT_FALSE(KidsSongChanged);
}

TEST_F(TitleColumnTest, AddAudioTrackFromAWaveFile) {
  MainFrm& window = OpenMainWindow();
  const std::string exact = MakeSilentWave(folder_.File("exact.wav"), "120.0");
  const std::string longer = MakeSilentWave(folder_.File("long.wav"), "120.1");
  std::string answer = exact;
  platform::ui::SetFileDialogAnswerer([&](const platform::ui::FileDialogRequest& request) {
    EXPECT_EQ(request.Title, "Please select a wav file to open");
    EXPECT_EQ(request.Filter, "Wave File(*.wav)|*.wav|All files|*.*");
    EXPECT_EQ(request.DefaultExt, "wav");
    return answer.empty() ? std::nullopt : std::optional<std::string>(answer);
  });
  AnswerChoice(2);
  window.TrackAddRecBtn_Click();
  ASSERT_EQ(CurSong.TrackCount, 3);
  EXPECT_EQ(CurSong.Tracks[3].Kind, kAudioTrack);
  EXPECT_EQ(CurSong.Tracks[3].Audio.Length, 11025 * 120);
  EXPECT_TRUE(KidsSongChanged);
  Grab(window, "audio_track");

  answer = longer;
  AnswerChoice(2);
  window.TrackAddRecBtn_Click();
  EXPECT_EQ(CurSong.TrackCount, 3);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "This file is too long.\nUse less then 2 minutes audio.");
  EXPECT_EQ(sink_.Messages[0].Title, "Load wav file failed.");
  // Cancelled: no message.
  answer.clear();
  AnswerChoice(2);
  window.TrackAddRecBtn_Click();
  EXPECT_EQ(CurSong.TrackCount, 3);
  EXPECT_EQ(sink_.Messages.size(), 1u);
  platform::ui::SetFileDialogAnswerer({});
}

TEST_F(TitleColumnTest, DeleteTracks) {
  MainFrm& window = OpenMainWindow();
  RecordingDialogs dialogs;
  // The only track is emptied without a question.
  CurSong.TrackCount = 1;
  CurSong.Tracks[1].Cells[5] = kCellPainted;
  window.ButtonTrackNo = 1;
  window.TrackDeleteBtn_Click();
  EXPECT_EQ(CurSong.TrackCount, 1);
  EXPECT_EQ(CurSong.Tracks[1].Cells[5], kCellNever);
  EXPECT_TRUE(KidsSongChanged);
  EXPECT_TRUE(dialogs.Calls.empty());
  // Track 2 of 4: the others close the gap; No changes nothing.
  CurSong.TrackCount = 4;
  CurSong.Tracks.Redim(4);
  for (int32_t t = 1; t <= 4; ++t) {
    InitTrack(t);
    CurSong.Tracks[t].Tune.Name = "Tune " + std::to_string(t);
    CurSong.Tracks[t].Cells[t] = kCellPainted;
  }
  CurSong.Tracks[4].Kind = kAudioTrack;
  window.ButtonTrackNo = 2;
  dialogs.YesNoAnswer = 0;
  window.TrackDeleteBtn_Click();
  EXPECT_EQ(CurSong.TrackCount, 4);
  dialogs.YesNoAnswer = 1;
  window.TrackDeleteBtn_Click();
  ASSERT_EQ(CurSong.TrackCount, 3);
  EXPECT_EQ(CurSong.Tracks[2].Tune.Name, "Tune 3");
  EXPECT_EQ(CurSong.Tracks[2].Cells[3], kCellPainted);
  EXPECT_EQ(CurSong.Tracks[3].Kind, kAudioTrack);
  EXPECT_EQ(CurSong.Tracks[3].Cells[4], kCellPainted);
  EXPECT_EQ(dialogs.Calls.back(), "AskYesNo: Are you sure to delete this Track?");
}

TEST_F(TitleColumnTest, TuneButtonRendersAStaleTuneEvenOnCancel) {
  MainFrm& window = OpenMainWindow();
  window.ButtonTrackNo = 1;
  KidsSongChanged = false;
  CurSong.Tracks[1].Tune.TuneWaveReady = false;
  AnswerChoice(0);
  window.TrackTuneBtn_Click();
  EXPECT_TRUE(CurSong.Tracks[1].Tune.TuneWaveReady);
  EXPECT_FALSE(KidsSongChanged);
  // The heading's click explains the buttons.
  QTest::mouseClick(window.TuneTitleLbl, Qt::LeftButton);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Click on the Tune button below this.");
}

}  // namespace
