// The arrangement window's commands: the range operations over the selection with their
// questions and the clipboard, the keys, the button frames and the tempo slider.
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "composer/arrangement/row_picture.h"
#include "composer/engine/local_mixer.h"
#include "composer/shell/picture_button.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/slider.h"
#include "composer/skin/trans_display.h"
#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"
#include "playback/loop_setting.h"
#include "playback/play_state.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/arrangement/arrangement_test_env.h"

using namespace songloom;
using ::testing::ElementsAre;

namespace {

// The shared fixture for the four groups of tests below; each group is only an alias of it, so the
// tests report under separate suite names with the same helpers. A test fills the global Song
// first, opens the window, drives it, then reads back Song, the recorded mixer tasks, the shell
// calls and the messages.
class CommandsTest : public ArrangementTest {
 protected:
  // Starts at slot 1 because PlayPos[0] is no position: it holds the volume and side that new
  // positions take. The order is that of the array, so ElementsAre also checks that positions stay
  // sorted.
  static std::vector<int32_t> Ticks(int32_t t = 1) {
    std::vector<int32_t> ticks;
    const TrackType& track = Song.Tracks[t];
    for (int32_t p = 1; p <= track.PlayPosCount; ++p) ticks.push_back(track.PlayPos[p].PosTicks);
    return ticks;
  }
  // Counts one kind of task among those recorded since the test began. The list is not emptied
  // between steps, so the expected numbers add up over a test.
  int Count(int32_t task) const {
    return static_cast<int>(std::count(tasks->Tasks.begin(), tasks->Tasks.end(), task));
  }
  // Writes the selection straight into the song without going through the window, so SongChanged
  // stays as it was and nothing is sent.
  void Select(int32_t start, int32_t end) {
    Song.SelStartTick = start;
    Song.SelEndTick = end;
  }
  static void SetClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }
  // A click needs both events on the same button; (5, 5) lies inside even the small pictures.
  void Click(QWidget* button) {
    SendMouse(button, QEvent::MouseButtonPress, {5, 5});
    SendMouse(button, QEvent::MouseButtonRelease, {5, 5});
  }
  // Replies for the input boxes, used up in order. Asked keeps the title, prompt and default of
  // each question, so its index counts questions and not answers given.
  ScriptedAnswers answers;
};

using PlayAt_EditRange = CommandsTest;
using TracksFrmKeys = CommandsTest;
using TracksFrmButtons = CommandsTest;
using TempoSlider = CommandsTest;

}  // namespace

TEST_F(PlayAt_EditRange, CopyAndPasteAsText) {
  MakeSong(2, 5, {400, 600}, 2000);
  Song.Tracks[1].PlayPos[1] = {.PosTicks = 400, .Volume = 100, .Side = 0};
  Song.Tracks[1].PlayPos[2] = {.PosTicks = 600, .Volume = 80, .Side = -50};
  TracksFrm& w = Open();
  Select(400, 799);
  // 32 copies the selected positions as volume, side and distance: the position at 600 becomes
  // 80,-50,200, as 600 - 400 = 200. Copying changes nothing in the song, hence no task and no
  // changed flag.
  w.PlayAt_EditRange(32);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "Quillavant PlayPosition;100,0,0;80,-50,200");
  EXPECT_TRUE(tasks->Tasks.empty());
  EXPECT_FALSE(SongChanged);

  Song.CurTrack = 2;
  Select(1000, 1999);
  // 36 pastes relative to the selection's start on the current track: distances 0 and 200 land at
  // 1000 and 1200. The one task counted below comes from this paste, as the copy sent none.
  w.PlayAt_EditRange(36);
  EXPECT_THAT(Ticks(2), ElementsAre(400, 600, 1000, 1200)) << "the copy lands at the start";
  EXPECT_EQ(Song.Tracks[2].PlayPos[4].Side, -50);
  EXPECT_EQ(Count(blendrick::MixTask_TrackData), 1);
  EXPECT_TRUE(SongChanged);

  // Each entry tests a different limit. Side -120 is outside -100 to 100 and becomes 0, volume
  // 3000 is above 2000 and becomes 100, and distance 1500 gives tick 2500 in a song of 2000 ticks,
  // so that entry is dropped. None of this raises a message.
  SetClipboard("Quillavant PlayPosition;150,-120,40;3000,0,500;90,0,1500");
  Select(1000, 1999);
  w.PlayAt_EditRange(36);
  EXPECT_THAT(Ticks(2), ElementsAre(400, 600, 1000, 1040, 1200, 1500))
      << "tick 2500 lies after the song's end";
  EXPECT_EQ(Song.Tracks[2].PlayPos[4], (PlayPosType{.PosTicks = 1040, .Volume = 150, .Side = 0}));
  EXPECT_EQ(Song.Tracks[2].PlayPos[6].Volume, 100);
  EXPECT_TRUE(sink.Messages.empty());
}

TEST_F(PlayAt_EditRange, PasteRefusals) {
  MakeSong(2, 5, {}, 2000);
  TracksFrm& w = Open();
  Select(0, 799);
  // With no positions in the range the copy still replaces the clipboard, with a Nil marker. A
  // later paste can then tell an empty copy from foreign text, and the two get different messages.
  w.PlayAt_EditRange(32);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Quillavant PlayPosition;Nil");
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {.text = "Quillavant PlayPosition;Nil", .message = "No Data found in ClipBoard"},
      {.text = "a shopping list", .message = "Invalid/No Data found in ClipBoard"},
      {.text = "Quillavant PlayPosition;100,0,0;x,0,5", .message = "Type mismatch"},
  };
  // The third text starts with a valid entry and breaks at the second. The empty tick list after
  // the loop shows that a paste is all or nothing: the good entry is not kept.
  for (const auto& c : cases) {
    // Emptied on every pass so that the count of one belongs to this text alone.
    sink.Messages.clear();
    SetClipboard(c.text);
    w.PlayAt_EditRange(36);
    ASSERT_EQ(sink.Messages.size(), 1u) << c.text;
    EXPECT_EQ(sink.Messages[0].Text, c.message);
  }
  EXPECT_TRUE(Ticks().empty());
  EXPECT_TRUE(tasks->Tasks.empty());
}

TEST_F(PlayAt_EditRange, FillSteps) {
  MakeSong(2, 5, {900}, 2000);
  // Slot 0 gets values unlike the usual ones, so the check on PlayPos[1] proves that filled
  // positions copy their volume from it.
  Song.Tracks[1].PlayPos[0] = {.PosTicks = 0, .Volume = 70, .Side = 20};
  TracksFrm& w = Open();
  Select(0, 799);
  answers.Answers = {"100", "400", "0", "1:0"};
  // 24 fills from the selection's start at every step: 0, 100 and so on to 700, since 800 is past
  // the end at 799. The position at 900 is outside and stays.
  w.PlayAt_EditRange(24);
  EXPECT_THAT(Ticks(), ElementsAre(0, 100, 200, 300, 400, 500, 600, 700, 900));
  EXPECT_EQ(Song.Tracks[1].PlayPos[1].Volume, 70);
  EXPECT_EQ(answers.Asked[0].Title, "Fill up Play Position - On selected range");
  // The prompt's own blank, then the number's leading blank.
  EXPECT_EQ(answers.Asked[0].Prompt,
            "Enter step/pitch (1 to  399)\n\n(If you wish to fill once every master beat\nyou may "
            "enter 200 or 1:0)");
  EXPECT_EQ(answers.Asked[0].Default, "200");
  // These two calls take the answers 400 and 0, just above and just below the allowed 1 to 399.
  // Both are refused with a message and send nothing.
  w.PlayAt_EditRange(24);
  w.PlayAt_EditRange(24);
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_EQ(sink.Messages[0].Text, "Invalid entry");
  EXPECT_EQ(sink.Messages[0].Title, "Fill up Play Position - On selected range failed");
  EXPECT_EQ(answers.Asked[1].Default, "100") << "the last step is offered";
  // 25 clears the range before it fills. The answer 1:0 is one master beat of 200 ticks, so 0,
  // 200, 400 and 600 remain and the earlier 100, 300, 500 and 700 are gone.
  w.PlayAt_EditRange(25);
  EXPECT_THAT(Ticks(), ElementsAre(0, 200, 400, 600, 900)) << "outside blocks kept";
  // Clearing the range from tick 0 must not touch slot 0, although its PosTicks of 0 would fall
  // inside the selection.
  EXPECT_EQ(Song.Tracks[1].PlayPos[0], (PlayPosType{.PosTicks = 0, .Volume = 70, .Side = 20}));
  EXPECT_EQ(Count(blendrick::MixTask_TrackData), 2);
}

TEST_F(PlayAt_EditRange, MoveAndMoveCopy) {
  MakeSong(2, 5, {100, 150, 300, 900}, 2000);
  TracksFrm& w = Open();
  Select(0, 799);
  // A negative distance is shown with the beats rounded down and the ticks positive: -250 is -2
  // beats of 200 plus 150, hence the default -2:150.
  w.LastTranslateTicks = -250;
  answers.Answers = {"-120"};
  sink.Answers = {MsgAnswer::No};
  // 42 moves the positions. With -120 the first one would go from 100 to -20, so the question
  // comes before anything is changed and No leaves the track whole.
  w.PlayAt_EditRange(42);
  EXPECT_EQ(answers.Asked[0].Default, "-2:150");
  EXPECT_EQ(answers.Asked[0].Title, "Translate Play Position - On selected range");
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Title, "Confirm move / move copy");
  EXPECT_EQ(sink.Messages[0].Text,
            "The new position goes in negative direction beyond zero\nWould you like to proceed "
            "ignoring the them?");
  EXPECT_THAT(Ticks(), ElementsAre(100, 150, 300, 900)) << "No: nothing";

  answers.Answers = {"-120"};
  sink.Answers = {MsgAnswer::Yes};
  // The same move with Yes: 100 is lost, 150 becomes 30, 300 becomes 180, and 900 stays because it
  // is outside the selection.
  w.PlayAt_EditRange(42);
  EXPECT_EQ(sink.Messages.size(), 2u) << "asked once";
  EXPECT_THAT(Ticks(), ElementsAre(30, 180, 900)) << "the block below 0 is gone";

  // Text that is no number counts as a distance of 0. 43 keeps the originals and adds the copies,
  // so every selected position appears twice; equal ticks are allowed.
  answers.Answers = {"abc"};
  w.PlayAt_EditRange(43);
  EXPECT_THAT(Ticks(), ElementsAre(30, 30, 180, 180, 900));

  // Read the same way as the default is written: -2 * 200 + 30 = -370. Only 900 lies in the new
  // selection, and its copy lands at 530.
  answers.Answers = {"-2:30"};
  Select(200, 2000);
  w.PlayAt_EditRange(43);
  EXPECT_EQ(w.LastTranslateTicks, -370);
  EXPECT_THAT(Ticks(), ElementsAre(30, 30, 180, 180, 530, 900));

  answers.Answers = {"5"};
  // No position lies from 1000 on, so the move fails with a message of its own instead of passing
  // silently.
  Select(1000, 1999);
  sink.Messages.clear();
  w.PlayAt_EditRange(42);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Title, "Move selected range failed");
  EXPECT_EQ(sink.Messages[0].Text, "No play positions found with in the play selected range");
}

TEST_F(PlayAt_EditRange, AMovePastTheEndAsksFirst) {
  MakeSong(2, 5, {100, 1900}, 2000);
  TracksFrm& w = Open();
  Select(0, 1999);
  answers.Answers = {"200", "200", "200"};
  // The first move is refused and the second accepted, both with +200: 1900 would become 2100,
  // past the end at 2000. After Yes only 100 survives, as 300.
  sink.Answers = {MsgAnswer::No, MsgAnswer::Yes};
  w.PlayAt_EditRange(42);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text,
            "The new position goes beyond the end of the song\nWould you like to proceed "
            "ignoring the them?");
  EXPECT_THAT(Ticks(), ElementsAre(100, 1900));
  w.PlayAt_EditRange(42);
  EXPECT_THAT(Ticks(), ElementsAre(300));
  // A move copy loses nothing: it drops silently.
  w.PlayAt_EditRange(43);
  EXPECT_EQ(sink.Messages.size(), 2u);
  EXPECT_THAT(Ticks(), ElementsAre(300, 500));
}

TEST_F(PlayAt_EditRange, ReverseInvertClearAndDefaults) {
  MakeSong(2, 5, {0, 100, 800, 1500}, 2000);
  // The side marks the block at 100, so that it can be recognised after the reversal has changed
  // its tick.
  Song.Tracks[1].PlayPos[2].Side = -30;
  TracksFrm& w = Open();
  Select(0, 799);
  // 53 mirrors the positions inside the range: 100 goes to 800 - 100 = 700 and there is still one
  // at 0. The positions at 800 and 1500 are outside and keep their ticks.
  w.PlayAt_EditRange(53);
  EXPECT_THAT(Ticks(), ElementsAre(0, 700, 800, 1500));
  EXPECT_EQ(Song.Tracks[1].PlayPos[2].Side, -30) << "the block from 100 is now at 700";
  // 54 changes the sign of the side, here from -30 to 30, and leaves the ticks alone.
  w.PlayAt_EditRange(54);
  EXPECT_EQ(Song.Tracks[1].PlayPos[2].Side, 30);
  EXPECT_THAT(Ticks(), ElementsAre(0, 700, 800, 1500));
  Select(600, 900);
  // 38 removes what lies from 600 to 900, that is 700 and 800. Reverse, invert and clear have each
  // sent the track once, which makes three tasks.
  w.PlayAt_EditRange(38);
  EXPECT_THAT(Ticks(), ElementsAre(0, 1500));
  EXPECT_EQ(Count(blendrick::MixTask_TrackData), 3);

  // The second answer, 3000, is above the limit of 2000 and is dropped without a message, so the
  // volume stays at the 150 set just before.
  answers.Answers = {"150", "3000", "-40"};
  w.PlayAt_EditRange(11);
  w.PlayAt_EditRange(11);
  w.PlayAt_EditRange(12);
  EXPECT_EQ(Song.Tracks[1].PlayPos[0].Volume, 150);
  EXPECT_EQ(Song.Tracks[1].PlayPos[0].Side, -40);
  EXPECT_EQ(answers.Asked[0].Prompt, "Enter Default Volume (1 to 2000)");
  EXPECT_EQ(answers.Asked[2].Prompt, "Enter Default Side (-100 to 100)");
  EXPECT_EQ(Count(blendrick::MixTask_TrackData), 3) << "defaults are not sent";
  EXPECT_TRUE(sink.Messages.empty());

  // Track 0 stands for no current track. The command must return before it touches any track.
  Song.CurTrack = 0;
  w.PlayAt_EditRange(38);
  EXPECT_THAT(Ticks(), ElementsAre(0, 1500)) << "no current track: nothing";
}

TEST_F(TracksFrmKeys, ShortcutsWhicheverControlHasTheFocus) {
  MakeSong(2, 5, {0}, 2000);
  // Starts inactive so that the plain Z further down has a visible effect.
  Song.Tracks[1].Active = 0;
  TracksFrm& w = Open();
  playback::PlayState = playback::kPlayStopped;
  // Sent to the scroll bar on purpose: the window must get the key before the focused control uses
  // it. The play state decides what Space does, playing when stopped and calling Play 2 when
  // paused.
  QTest::keyClick(w.VScroll1, Qt::Key_Space);
  playback::PlayState = playback::kPlayPaused;
  QTest::keyClick(&w, Qt::Key_Space);
  QTest::keyClick(&w, Qt::Key_Escape);
  QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
  QTest::keyClick(&w, Qt::Key_F4, Qt::ControlModifier);
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&w, Qt::Key_Return, Qt::AltModifier);
  // Qt reports the keypad's Enter as a key separate from Return, so both are tried and each must
  // open the song info.
  QTest::keyClick(&w, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
  QTest::keyClick(&w, Qt::Key_Z, Qt::ShiftModifier);
  // Eleven keys have been sent but only nine calls are expected, so keys that make no call are
  // checked here too. Shift+Z is one of them, and it must also leave the track inactive.
  EXPECT_THAT(shell.Calls,
              ElementsAre("Play 1 6 0", "Play 2 0 0", "Play 2 0 0", "CreateNewSong 0",
                          "CreateNewSong 1", "CreateNewSong 0", "Save 1", "SongInfo", "SongInfo"));
  EXPECT_EQ(Song.Tracks[1].Active, 0);
  QTest::keyClick(&w, Qt::Key_Z);
  EXPECT_EQ(Song.Tracks[1].Active, 1);
  EXPECT_EQ(w.TrackActiveChk->Value(), 1);
  EXPECT_EQ(Count(blendrick::MixTask_TrackData), 1);
  // The play state is global and outlives the fixture, so it is put back for the tests that
  // follow.
  playback::PlayState = playback::kPlayStopped;
}

TEST_F(TracksFrmKeys, LoopKeyAndButtonsShowTheSame) {
  MakeSong(2, 5, {0}, 2000);
  TracksFrm& w = Open();
  playback::LoopPlayOn = false;
  QTest::keyClick(&w, Qt::Key_Q);
  EXPECT_TRUE(playback::LoopPlayOn);
  // Buttons 3 and 5 are the two faces of the loop switch and only one is shown at a time. The key
  // and the click must both swap them, or the picture would contradict LoopPlayOn.
  EXPECT_FALSE(w.PlayBtnPic[3]->isVisibleTo(&w));
  EXPECT_TRUE(w.PlayBtnPic[5]->isVisibleTo(&w));
  Click(w.PlayBtnPic[5]);
  EXPECT_FALSE(playback::LoopPlayOn);
  EXPECT_TRUE(w.PlayBtnPic[3]->isVisibleTo(&w));
}

TEST_F(TracksFrmKeys, TheNameFieldKeepsWhatIsTyped) {
  MakeSong(2, 5, {0}, 2000);
  TracksFrm& w = Open();
  // A click on the label opens the edit box; the typing below goes to that box and not to the
  // window.
  SendMouse(w.TrackNameTxt->Label1, QEvent::MouseButtonPress, {5, 5});
  SendMouse(w.TrackNameTxt->Label1, QEvent::MouseButtonRelease, {5, 5});
  ASSERT_TRUE(w.TrackNameTxt->Editing());
  w.TrackNameTxt->Text1->selectAll();
  // Q, Z and Space are all shortcuts of the window. While the name is edited they must arrive as
  // text, so loop, track state and playback stay untouched, and the trailing blank is kept.
  QTest::keyClicks(w.TrackNameTxt->Text1, "qz ");
  EXPECT_EQ(w.TrackNameTxt->Text().toStdString(), "qz ");
  EXPECT_TRUE(shell.Calls.empty());
  EXPECT_EQ(Song.Tracks[1].Active, 1);
  EXPECT_TRUE(tasks->Tasks.empty());
}

TEST_F(TracksFrmButtons, ClicksMakeTheirCalls) {
  MakeSong(2, 5, {0}, 2000);
  TracksFrm& w = Open();
  // Equal start and end count as no selection, so the play button explains what is needed instead
  // of playing.
  Select(5, 5);
  Click(w.PlayBtnPic[0]);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text,
            "Make a selection (of the portion you want to play) on the top (common) track "
            "waveform display");
  EXPECT_TRUE(shell.Calls.empty()) << "nothing plays";
  Select(5, 500);
  Click(w.PlayBtnPic[0]);
  Click(w.PlayBtnPic[1]);
  Click(w.PlayBtnPic[2]);
  Click(w.PlayBtnPic[7]);
  Click(w.HelpBtnPic[0]);
  EXPECT_THAT(shell.Calls, ElementsAre("Play 1 6 0", "Play 3 0 0", "Play 2 0 0",
                                       "PopUp PlayTimeEdit_Mnu", "Help 3"));
  Click(w.ViewBtnPic[2]);
  EXPECT_EQ(Song.SelStartTick, 1);
  EXPECT_EQ(Song.SelEndTick, 2000);
  Click(w.ViewBtnPic[0]);
  EXPECT_EQ(w.PixelsPerTick, 2);
  Click(w.ViewBtnPic[3]);
  EXPECT_EQ(Song.SelEndTick, 0);

  sink.Messages.clear();
  // Pasting a track before one was copied must give a message and leave the track count alone.
  Click(w.TrackBtnPic[4]);
  EXPECT_EQ(Song.TrackCount, 2) << "nothing was copied";
  EXPECT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(w.TrackBtnPic[0]->ToolTipText(), "Add Track (Step Cycle)");
  // A move with no button held is a hover; it puts the button's hint into the main window's tip.
  SendMouse(w.TrackBtnPic[5], QEvent::MouseMove, {5, 5}, Qt::NoButton);
  EXPECT_EQ(mother.Tip, "Click to delete the current track");
}

TEST_F(TracksFrmButtons, FoldingAFrameMovesTheFramesAfterIt) {
  MakeSong(2, 5, {0}, 2000);
  TracksFrm& w = Open(1200, 600);
  // The width is read before folding, since it must come back unchanged when the frame is opened
  // again.
  const int loaded = w.BtnFramePic[2]->width();
  EXPECT_EQ(w.FrameWidths[2], loaded);
  EXPECT_EQ(w.BtnFramePic[1]->x(), 0);
  EXPECT_EQ(w.BtnFramePic[3]->x(), w.BtnFramePic[2]->x() + loaded);
  // Folding leaves a strip 8 wide, and every later frame moves up to the right edge of the one
  // before it.
  SendMouse(w.BtnFrmFoldImg[2], QEvent::MouseButtonPress, {3, 3});
  SendMouse(w.BtnFrmFoldImg[2], QEvent::MouseButtonRelease, {3, 3});
  EXPECT_EQ(w.BtnFramePic[2]->width(), 8);
  EXPECT_EQ(w.BtnFramePic[3]->x(), w.BtnFramePic[2]->x() + 8);
  EXPECT_EQ(w.BtnFramePic[4]->x(), w.BtnFramePic[3]->x() + w.BtnFramePic[3]->width());
  Grab("folded_frame");
  // Calling the handler a second time opens the frame again at its remembered width.
  w.BtnFrmFoldImg_Click(2);
  EXPECT_EQ(w.BtnFramePic[2]->width(), loaded);
  EXPECT_EQ(w.BtnFramePic[3]->x(), w.BtnFramePic[2]->x() + loaded);
  Grab("buttons");
}

TEST_F(TempoSlider, DisplayTempoIsNoChange) {
  MakeSong(2, 5, {0}, 2000);
  TracksFrm& w = Open();
  Song.Tempo = 120;
  // Moving the slider to the song's value must not be taken for a user's change, otherwise merely
  // showing a song would mark it as changed and send tasks.
  w.DisplayTempo();
  EXPECT_EQ(w.TempoSlider->Value(), 120);
  EXPECT_EQ(w.TempoValueLbl->text(), "120%");
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(tasks->Tasks.empty());
}

TEST_F(TempoSlider, ADragSetsTheTempoOnceAtItsEnd) {
  MakeSong(2, 5, {0}, 2000);
  for (int32_t t = 1; t <= 2; ++t) {
    TrackType& track = Song.Tracks[t];
    track.TuneCount = 2;
    track.Tunes.Redim(2);
    // Two different stamps in each track, so that a rise of exactly one can be seen on every tune.
    track.Tunes[1].ChangeStamp = 5;
    track.Tunes[2].ChangeStamp = 9;
  }
  TracksFrm& w = Open();
  w.DisplayTempo();
  std::vector<std::string> labels;
  std::vector<int32_t> tempos;
  // 100 px for 150 steps: a third of the slider is 50 steps.
  DragSliderThumb(w.TempoSlider, SliderSteps({31, 0}), [&] {
    labels.push_back(w.TempoValueLbl->text().toStdString());
    tempos.push_back(Song.Tempo);
  });
  EXPECT_EQ(Song.Tempo, 150);
  EXPECT_EQ(w.TempoValueLbl->text(), "150%");
  EXPECT_NE(labels.front(), "100%");
  EXPECT_EQ(labels.back(), "150%");
  EXPECT_THAT(tempos, ::testing::Each(100)) << "nothing changes while dragging";
  for (int32_t t = 1; t <= 2; ++t) {
    // 5 becomes 6 and 9 becomes 10, one step for the whole drag; applying the tempo at each mouse
    // move would raise the stamps further.
    EXPECT_EQ(Song.Tracks[t].Tunes[1].ChangeStamp, 6);
    EXPECT_EQ(Song.Tracks[t].Tunes[2].ChangeStamp, 10);
  }
  EXPECT_EQ(Count(blendrick::MixTask_Format), 2);
  EXPECT_FLOAT_EQ(Song.TempoTickTime, 0.01f) << "the tick time stays";
  EXPECT_TRUE(SongChanged);
}

// A single file's play-position block lasts as long as the mixing server makes its wave at the
// new tempo: one second at 0.01 s ticks is 100 ticks at tempo 100 and 150 at tempo 150.
TEST_F(TempoSlider, ASingleFilesBlockEndsWhereItsWaveEnds) {
  MakeSong(1, 5, {0}, 2000);
  Song.LoadedWaveCount = 1;
  Song.LoadedWaves.Redim(1);
  // 44100 samples are one second at the 44100 rate used in the last check.
  Song.LoadedWaves[1].Wave = MakeWave(std::vector<Sample>(44100, 1000));
  TrackType& track = Song.Tracks[1];
  track.Kind = TrackKind_SingleFile;
  track.TuneCount = 1;
  track.Tunes.Redim(1);
  track.Tunes[1].BlockCount = 1;
  track.Tunes[1].Blocks.Redim(1);
  track.Tunes[1].Blocks[1] = NoteType{.SourceNo = 1, .Volume = 100, .TrimHeight = 100};
  TracksFrm& w = Open();
  EXPECT_EQ(track.LengthTicks, 100);
  // Setting the value without a drag applies the tempo at once, and the block's length is worked
  // out anew with it.
  w.TempoSlider->SetValue(150);
  EXPECT_EQ(Song.Tempo, 150);
  EXPECT_EQ(track.LengthTicks, 150);
  // The length is turned back into samples: 150 ticks of 0.01 s at tempo 150 last one second,
  // which is again the 44100 samples of the wave.
  EXPECT_EQ(platform::CLng(
                blendrick::Tick_ToSample(Song.TempoTickTime, track.LengthTicks, 44100, Song.Tempo)),
            44100);
  Grab("single_file_at_tempo_150");
}

TEST_F(TracksFrmButtons, PassivePartsHint) {
  MakeSong(2, 5, {0}, 2000);
  TracksFrm& w = Open();
  // Finds parts by their object name. A missing name gives a null pointer, which the assertion in
  // the loop catches before the control is used.
  const auto named = [&w](const char* name) { return w.findChild<QWidget*>(name); };
  const struct {
    QWidget* Control;
    const char* Caption;  // nullptr: a control without a caption
    const char* Hint;
  } cases[] = {
      {.Control = named("OutTrackLeftPic"),
       .Caption = nullptr,
       .Hint = "Output Track (all tracks mixed)"},
      {.Control = w.TempoValueLbl,
       .Caption = nullptr,
       .Hint = "Tempo of the song. Slide the red pointer to change"},
      {.Control = w.PlayingPosLbl,
       .Caption = nullptr,
       .Hint = "Displays time of Play cursor position"},
      {.Control = w.PlayPointerPic, .Caption = nullptr, .Hint = "Current play position indicator"},
      {.Control = w.TitleLbl[0], .Caption = "Tracks:", .Hint = ""},
      {.Control = w.TitleLbl[1], .Caption = "Output Track:", .Hint = ""},
      {.Control = w.TitleLbl[2], .Caption = "(All tracks mixed)", .Hint = ""},
      {.Control = named("TrackBtnLeftFramePic"), .Caption = nullptr, .Hint = ""},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.Control, nullptr) << c.Hint;
    // A marker text, so that an empty hint proves the tip was cleared and not merely never set.
    mother.Tip = "before";
    SendMouse(c.Control, QEvent::MouseMove, {2, 2}, Qt::NoButton);
    EXPECT_EQ(mother.Tip, c.Hint) << c.Control->objectName().toStdString();
    if (c.Caption) {
      EXPECT_EQ(static_cast<QLabel*>(c.Control)->text(), c.Caption);
      EXPECT_TRUE(c.Control->isVisible()) << c.Caption;
    }
  }
  // The window's own bare area clears the hint and the block panel.
  w.BlkPropPopPic->show();
  SendMouse(&w, QEvent::MouseMove, {500, 450}, Qt::NoButton);
  EXPECT_EQ(mother.Tip, "");
  EXPECT_FALSE(w.BlkPropPopPic->isVisible());
}
