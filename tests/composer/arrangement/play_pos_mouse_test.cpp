// Play positions edited with the mouse on the rows and through the play-position menu's
// commands.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>

#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/zoom_level.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/play_pos_edit.h"
#include "composer/engine/song_new.h"
#include "mixer_server/mixer_interface.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/composer/engine/mixed_song_fixture.h"

using namespace songloom;
using ::testing::ElementsAre;

namespace {

// Drives track 1's row in the arrangement window with synthetic mouse events, or calls the
// play-position menu's commands directly, and checks the outcome in the global Song, in the
// recorded mixer tasks and in the panel texts. Song is filled before Open builds the window, and
// the row helpers need that window. Each edit is checked twice: the block positions in order, and
// the number of track data sends. The menu commands act on the remembered context track and block,
// so those are set first, by a right click or by hand. One test runs against a real server and
// looks for the moved sound in its mix.
class PlayPositionMouse : public ArrangementTest {
 protected:
  // Track 1's row.
  QWidget* Row() { return window->TrackGraphPic[1]; }
  // Nothing moves between press and release, so this is a click and not a drag. At one pixel a
  // tick, scrolled to tick 0, x is also the tick.
  void Click(double x, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(Row(), QEvent::MouseButtonPress, {x, 50}, button);
    SendMouse(Row(), QEvent::MouseButtonRelease, {x, 50}, button);
  }
  // The moves go out one by one, so a send made during the drag would be counted too. The list
  // must hold at least one place, since the release uses its last.
  void Drag(double from, std::vector<double> to) {
    SendMouse(Row(), QEvent::MouseButtonPress, {from, 50});
    for (double x : to) SendMouse(Row(), QEvent::MouseMove, {x, 50});
    SendMouse(Row(), QEvent::MouseButtonRelease, {to.back(), 50});
  }
  // Blocks are elements 1 to PlayPosCount. Element 0 is no block but holds the settings for new
  // ones, so it is left out.
  static std::vector<int32_t> Ticks(int32_t t = 1) {
    std::vector<int32_t> ticks;
    const TrackType& track = Song.Tracks[t];
    for (int32_t p = 1; p <= track.PlayPosCount; ++p) ticks.push_back(track.PlayPos[p].PosTicks);
    return ticks;
  }
  // Counts the track data sends since the test began, so the numbers expected in a test add up
  // from edit to edit.
  int DataTasks() const {
    return static_cast<int>(
        std::count(tasks->Tasks.begin(), tasks->Tasks.end(), blendrick::MixTask_TrackData));
  }
};

}  // namespace

// The cycle is 200 ticks long, so a click at 250 lies in the cycle starting at 200 and the block
// goes there. With 200 taken, the second click puts its block at 250 itself.
TEST_F(PlayPositionMouse, ClicksAddAtTheCycleStartThenAtTheTick) {
  MakeSong(2, 5, {}, 2000);
  // Element 0 is given unusual settings to show that a new block copies its volume and side from
  // there.
  Song.Tracks[1].PlayPos[0] = {.PosTicks = 0, .Volume = 50, .Side = -30};
  Open();
  Click(250);
  EXPECT_THAT(Ticks(), ElementsAre(200));
  EXPECT_EQ(Song.Tracks[1].PlayPos[1], (PlayPosType{.PosTicks = 200, .Volume = 50, .Side = -30}));
  EXPECT_EQ(DataTasks(), 1);
  EXPECT_TRUE(SongChanged);
  Click(250);
  EXPECT_THAT(Ticks(), ElementsAre(200, 250));
  // Both taken: the engine's click adds nothing.
  EXPECT_FALSE(PlayPos_AddAtClick(1, 250));
  EXPECT_THAT(Ticks(), ElementsAre(200, 250));
  EXPECT_EQ(DataTasks(), 2);
}

TEST_F(PlayPositionMouse, DraggingMovesByTheZoomAndSendsOnceAtRelease) {
  MakeSong(2, 5, {100, 250}, 2000);
  TracksFrm& w = Open();
  // One step in from zoom 1 gives 2 pixels a tick, so pixel distances have to be halved to become
  // ticks.
  w.ZoomTrackDisplay(kZoomIn);
  ASSERT_EQ(w.PixelsPerTick, 2);
  // Grabbed 8 px into the block at tick 100 (x 200), moved 10 px: 5 ticks.
  Drag(208, {213, 218});
  EXPECT_THAT(Ticks(), ElementsAre(105, 250));
  // The drag had two moves, yet the track data went out once.
  EXPECT_EQ(DataTasks(), 1);
  EXPECT_EQ(mother.Panels["BeatTick"], "0:105, (105)");
  // Past the left edge: tick 0.
  Drag(218, {100, -50});
  EXPECT_THAT(Ticks(), ElementsAre(0, 250));
  // Left where it was: nothing sent.
  Drag(508, {508});
  // The count is 2 from the two drags that moved a block; the third, on the block at tick 250 (x
  // 500), added none.
  EXPECT_EQ(DataTasks(), 2);
  EXPECT_THAT(Ticks(), ElementsAre(0, 250));
}

TEST_F(PlayPositionMouse, TheLaterOfOverlappingBlocksIsGrabbed) {
  MakeSong(2, 5, {100, 105}, 2000);
  Song.Tracks[1].PlayPos[2].Volume = 77;
  Open();
  // x 110 lies in both blocks. The 40 ticks moved go to the second one, 105 to 145; had the first
  // been taken, the ticks would be 105 and 140.
  Drag(110, {150});
  EXPECT_THAT(Ticks(), ElementsAre(100, 145));
  EXPECT_EQ(Song.Tracks[1].PlayPos[2].Volume, 77);
}

TEST_F(PlayPositionMouse, RightClickRemembersTheBlockOrTheTick) {
  MakeSong(2, 5, {400}, 2000);
  TracksFrm& w = Open();
  Click(0, Qt::RightButton);
  // The items that need a block are disabled before the menu pops up, so it never opens with a
  // stale state. The list is compared in order.
  EXPECT_THAT(shell.Calls,
              ElementsAre("Enabled PlayTimeGrp_Delete_Mnu 0", "Enabled PlayTimeGrp_VolMother_Mnu 0",
                          "Enabled PlayTimeGrp_SideMother_Mnu 0", "Enabled PlayTimeGrp_Delay_Mnu 0",
                          "PopUp PlayTimeGrp_Mnu"));
  // Context block 0 means that no block was under the mouse, which works because blocks count from
  // 1.
  EXPECT_EQ(w.ContextBlock, 0);
  // Command 5 adds a block at the remembered tick. It refuses tick 0, while the left click below
  // does place one there.
  w.PlayAt_Edit(5, 0);
  EXPECT_THAT(Ticks(), ElementsAre(400)) << "tick 0 takes no block by Add";
  Click(0);
  EXPECT_THAT(Ticks(), ElementsAre(0, 400));

  shell.Calls.clear();
  // The block at tick 0 is now first, so the one at 400, which covers x 405, has become number 2.
  Click(405, Qt::RightButton);
  EXPECT_EQ(shell.Calls.front(), "Enabled PlayTimeGrp_Delete_Mnu 1");
  EXPECT_EQ(w.ContextTrack, 1);
  EXPECT_EQ(w.ContextBlock, 2);
  EXPECT_EQ(w.ContextTick, 405);
  // The add uses the exact remembered tick, 405, and neither the cycle start nor the block under
  // the mouse.
  w.PlayAt_Edit(5, 0);
  EXPECT_THAT(Ticks(), ElementsAre(0, 400, 405));
}

TEST_F(PlayPositionMouse, HoveringShowsTheBlockAndItsPanel) {
  MakeSong(2, 5, {650}, 2000);
  Song.Tracks[1].PlayPos[1].Volume = 100;
  Song.Tracks[1].PlayPos[1].Side = -20;
  TracksFrm& w = Open(1200, 600);
  // Without a button the move is a hover; with the left button held it would be part of a drag.
  SendMouse(Row(), QEvent::MouseMove, {660, 50}, Qt::NoButton);
  // The place is the block's own and not the mouse's: 650 is 3 cycles of 200 ticks and 50 more.
  // Volume and side follow.
  EXPECT_EQ(mother.Panels["PlayPos"], "3:50/100, -20");
  EXPECT_EQ(mother.Tip,
            "Play position block, drag this block with left mouse, right mouse for menu");
  EXPECT_EQ(Row()->toolTip(), "Play Position Block");
  SendMouse(Row(), QEvent::MouseMove, {100, 50}, Qt::NoButton);
  EXPECT_EQ(mother.Panels["PlayPos"], "");
  EXPECT_EQ(Row()->toolTip(), "Click to Add");
  EXPECT_EQ(mother.Panels["BeatTick"], "0:100, (100)");
  EXPECT_EQ(mother.Panels["MinSec"], "0:01.00");

  // Close to the block's top left corner the hover opens the small property panel, 2 pixels right
  // of the block's edge at x 650.
  SendMouse(Row(), QEvent::MouseMove, {653, 6}, Qt::NoButton);
  EXPECT_TRUE(w.BlkPropPopPic->isVisible());
  EXPECT_EQ(w.BlkPropPopPic->pos(), Row()->pos() + QPoint(652, 4));
  Grab("block_panel");
  SendMouse(w.BlkDeleteImg, QEvent::MouseButtonPress, {5, 5});
  SendMouse(w.BlkDeleteImg, QEvent::MouseButtonRelease, {5, 5});
  EXPECT_FALSE(w.BlkPropPopPic->isVisible());
  EXPECT_TRUE(Ticks().empty());
  EXPECT_EQ(Song.Tracks[1].PlayPos.Upper(), 0) << "element 0 stays";
}

TEST_F(PlayPositionMouse, ADraggedBlockSoundsWhereItWasDropped) {
  // The output format is set before the song is made and registered, so that the server mixes in
  // this format.
  OutBits = 16;
  OutChannels = 1;
  OutSampleRate = 11025;
  Song_New(Song);
  Open(1200, 600);
  const ObjectRef server = RegisterSongWithNewServer();
  // The first sounding sample of the song as the server mixed it (track 2 starts at tick 400).
  const auto first_sound = [] {
    const WaveType track = Wave_FromLongLst(MixedTotal());
    for (int32_t i = 1; i <= track.Length; ++i) {
      if (track.Left[i] != 0) return i;
    }
    // Samples count from 1, so 0 can stand for a silent mix.
    return 0;
  };
  // The total may only be read once the server has finished; an earlier read could find a mix
  // still without the blocks.
  ASSERT_TRUE(MixedWorkDone(server));
  const int32_t before = first_sound();
  ASSERT_GT(before, 0);
  ASSERT_EQ(Song.Tracks[1].PlayPos[1].PosTicks, 0);
  // Grabbed 5 ticks into the block and let go at 305, which leaves its start at 300.
  Drag(5, {105, 205, 305});
  ASSERT_EQ(Song.Tracks[1].PlayPos[1].PosTicks, 300);
  // The drop was sent to the server: its total has the block's sound where it was dropped.
  ASSERT_TRUE(MixedWorkDone(server));
  // The block at 300 still comes before track 2's at 400, so the first sound is still track 1's
  // and has moved by exactly the samples of 300 ticks.
  EXPECT_EQ(first_sound(), before + Play_TicksToSamples(300));
}

namespace {

// The menu commands called by number, with scripted replies in place of the input box. The replies
// are used up in order, and each question is kept with its title, prompt and default.
class PlayAt_Edit : public PlayPositionMouse {
 protected:
  // Points the commands at block 1 of track 1.
  void PointAtFirstBlock() {
    window->ContextTrack = 1;
    window->ContextBlock = 1;
  }
  ScriptedAnswers answers;
};

}  // namespace

TEST_F(PlayAt_Edit, VolumeByMenuAndTyped) {
  MakeSong(2, 5, {400}, 2000);
  TracksFrm& w = Open();
  PointAtFirstBlock();
  // A value other than 0 is the volume chosen in the menu; 0 asks for a typed one.
  w.PlayAt_Edit(1, 60);
  EXPECT_EQ(Song.Tracks[1].PlayPos[1].Volume, 60);
  // The volume also goes into element 0, so the next block added starts with it.
  EXPECT_EQ(Song.Tracks[1].PlayPos[0].Volume, 60);
  EXPECT_EQ(DataTasks(), 1);
  // The upper limit 2000 is accepted, 2001 and 0 lie just outside, and the empty optional is an
  // input without an answer, which brings no message.
  answers.Answers = {"2000", "2001", "0", std::nullopt};
  w.PlayAt_Edit(1, 0);
  EXPECT_EQ(Song.Tracks[1].PlayPos[1].Volume, 2000);
  ASSERT_EQ(answers.Asked.size(), 1u);
  EXPECT_EQ(answers.Asked[0].Title, "Play list Volume");
  EXPECT_EQ(answers.Asked[0].Prompt, "Enter Volume% (1 to 2000)");
  EXPECT_EQ(answers.Asked[0].Default, "60");
  w.PlayAt_Edit(1, 0);
  w.PlayAt_Edit(1, 0);
  w.PlayAt_Edit(1, 0);
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_EQ(sink.Messages[0].Text, "Invalid Entry\r\n2001");
  EXPECT_EQ(sink.Messages[0].Title, "Play list Volume");
  EXPECT_EQ(sink.Messages[1].Text, "Invalid Entry\r\n0");
  EXPECT_EQ(Song.Tracks[1].PlayPos[1].Volume, 2000);
  // Only the two accepted volumes, 60 and 2000, were sent.
  EXPECT_EQ(DataTasks(), 2);
}

TEST_F(PlayAt_Edit, SideByMenuAndTyped) {
  MakeSong(2, 5, {400}, 2000);
  TracksFrm& w = Open();
  PointAtFirstBlock();
  // The rows build on each other. A menu value stands for the side plus 200, so 130 gives -70 and
  // 300 gives 100; 5 fits no side and leaves 100 standing, and 0 asks. A typed 150 is refused, so
  // 50 stays.
  const struct {
    int32_t value;
    const char* typed;
    int32_t side;
  } cases[] = {
      {.value = 200, .typed = nullptr, .side = 0},   {.value = 130, .typed = nullptr, .side = -70},
      {.value = 300, .typed = nullptr, .side = 100}, {.value = 5, .typed = nullptr, .side = 100},
      {.value = 0, .typed = "50", .side = 50},       {.value = 0, .typed = "150", .side = 50},
      {.value = 0, .typed = "-100", .side = -100},
  };
  for (const auto& c : cases) {
    if (c.typed) answers.Answers.push_back(c.typed);
    w.PlayAt_Edit(2, c.value);
    EXPECT_EQ(Song.Tracks[1].PlayPos[1].Side, c.side) << c.value << " " << (c.typed ? c.typed : "");
    EXPECT_EQ(Song.Tracks[1].PlayPos[0].Side, c.side);
  }
  // Only the typed 150 brings a message; the unknown menu value 5 passes silently.
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "Invalid Entry");
  EXPECT_EQ(sink.Messages[0].Title, "Play list Side");
  EXPECT_EQ(answers.Asked[0].Prompt,
            "Enter Side Compensation (-100 to 100)\r\n(-100=Left, 0=Mid, 100=Right)");
}

TEST_F(PlayAt_Edit, PositionWithinTheSongAndDelete) {
  MakeSong(2, 5, {400, 900}, 2000);
  TracksFrm& w = Open();
  PointAtFirstBlock();
  // Both ends of the song, 2000 and 0, are allowed places; 2001 is the first beyond.
  answers.Answers = {"2000", "0", "2001"};
  w.PlayAt_Edit(3, 0);
  EXPECT_THAT(Ticks(), ElementsAre(900, 2000));
  EXPECT_EQ(answers.Asked[0].Title, "Play position fine adjustment");
  EXPECT_EQ(answers.Asked[0].Prompt,
            "Enter Play Pisition ticks (0 to 2000)\n( It may be easier to use mouse to drag)");
  EXPECT_EQ(answers.Asked[0].Default, "400");
  // Moving 400 to 2000 sorted the blocks anew, so block 1 is now the one at 900, and that is what
  // goes to 0.
  w.PlayAt_Edit(3, 0);
  EXPECT_THAT(Ticks(), ElementsAre(0, 2000));
  w.PlayAt_Edit(3, 0);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "Invalid Entry\nEnter values between 0 ~ 2000");
  EXPECT_EQ(sink.Messages[0].Title, "Play list Delay ticks");
  // After the first delete the block left over becomes number 1, so the same command removes it as
  // well.
  w.PlayAt_Edit(4, 0);
  w.PlayAt_Edit(4, 0);
  EXPECT_TRUE(Ticks().empty());
  EXPECT_EQ(Song.Tracks[1].PlayPos.Upper(), 0);
  const int sent = DataTasks();
  w.PlayAt_Edit(4, 0);
  EXPECT_EQ(DataTasks(), sent) << "no block left: nothing";
}
