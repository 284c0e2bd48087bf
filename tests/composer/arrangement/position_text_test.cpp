// The texts of places on the time line, and the panels they go to.
#include <gtest/gtest.h>

#include "composer/arrangement/position_text.h"
#include "tests/composer/arrangement/arrangement_test_env.h"

using namespace songloom;

// Checks how ticks and seconds become the texts of the position panels, first with the plain text
// functions and then through the window that passes them on. The longest texts a song can need are
// checked as well, since the panels are sized from them. In the window tests Song is filled before
// Open, and later changes to it are seen only after a call that draws or shows again.
TEST(PositionText, BeatTick) {
  // The cycle is rounded down, so the rest is never negative: -50 is cycle -1 and 150 ticks. A
  // cycle length of 0 counts as 1, which avoids a division by zero and makes tick 7 cycle 7.
  const struct {
    int64_t Tick;
    int32_t TicksPerCycle;
    const char* Text;
  } cases[] = {
      {.Tick = 650, .TicksPerCycle = 200, .Text = "3:50, (650)"},
      {.Tick = 0, .TicksPerCycle = 200, .Text = "0:0, (0)"},
      {.Tick = 400, .TicksPerCycle = 200, .Text = "2:0, (400)"},
      {.Tick = -50, .TicksPerCycle = 200, .Text = "-1:150, (-50)"},
      {.Tick = 7, .TicksPerCycle = 0, .Text = "7:0, (7)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BeatTickText(c.Tick, c.TicksPerCycle), c.Text) << c.Tick;
  }
}

TEST(PositionText, MinutesAndSeconds) {
  // Seconds are padded to two digits, so 65.5 reads 1:05.50. An infinite time shows as zero.
  const struct {
    float Seconds;
    const char* Text;
  } cases[] = {
      {.Seconds = 65.5f, .Text = "1:05.50"}, {.Seconds = 7.25f, .Text = "0:07.25"},
      {.Seconds = 75.5f, .Text = "1:15.50"}, {.Seconds = 3600, .Text = "60:00.00"},
      {.Seconds = 0, .Text = "0:00.00"},     {.Seconds = 1.0f / 0.0f, .Text = "0:00.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(MinSecText(c.Seconds), c.Text) << c.Seconds;
}

TEST(PositionText, LongestTextsForTheSong) {
  // The rest is taken as 199, the widest in a 200-tick cycle, even where the song ends on a full
  // cycle. The volume counts as at least 2000, and a larger one in the song, such as 123456,
  // replaces it. A block at 99999 counts instead of the song's end: 499 cycles and 999.99 seconds.
  const struct {
    int32_t Volume;     // of track 2's block
    int32_t BlockTick;  // of track 2's block
    const char* BeatTick;
    const char* MinSec;
    const char* PlayPos;
  } cases[] = {
      // 2400 ticks of 10 ms: the last whole cycles with the most ticks left over.
      {.Volume = 100,
       .BlockTick = 650,
       .BeatTick = "12:199, (2400)",
       .MinSec = "0:24.00",
       .PlayPos = "12:199/2000, -100"},
      {.Volume = 123456,
       .BlockTick = 650,
       .BeatTick = "12:199, (2400)",
       .MinSec = "0:24.00",
       .PlayPos = "12:199/123456, -100"},
      // A block left beyond the song's end.
      {.Volume = 100,
       .BlockTick = 99999,
       .BeatTick = "499:199, (99999)",
       .MinSec = "16:39.99",
       .PlayPos = "499:199/2000, -100"},
  };
  for (const auto& c : cases) {
    MakeSong(2, 50, {0, 650}, 2400);
    // Written straight into the song, so the block can lie past its end.
    Song.Tracks[2].PlayPos[2] = {.PosTicks = c.BlockTick, .Volume = c.Volume, .Side = 5};
    const PositionTexts longest = LongestPositionTexts(Song);
    EXPECT_EQ(longest.BeatTick, c.BeatTick);
    EXPECT_EQ(longest.MinSec, c.MinSec);
    EXPECT_EQ(longest.PlayPos, c.PlayPos);
  }
}

using TickPanels = ArrangementTest;

TEST_F(TickPanels, TheWholeSongDrawnSizesThePanelsForItsLongestTexts) {
  MakeSong(1, 50, {0}, 2000);
  TracksFrm& w = Open();
  EXPECT_EQ(mother.Longest["BeatTick"], "10:199, (2000)");
  Song.TotalTicks = 20000;
  // Setting the length alone tells the panels nothing; drawing the whole song measures again.
  // 20000 ticks of 10 ms are 200 seconds, or 3:20.
  w.Track_GraphRefresh(0, 0);
  EXPECT_EQ(mother.Longest["BeatTick"], "100:199, (20000)");
  EXPECT_EQ(mother.Longest["MinSec"], "3:20.00");
  EXPECT_EQ(mother.Longest["PlayPos"], "100:199/2000, -100");
}

TEST_F(TickPanels, TheTickUnderTheMouseInBothPanels) {
  MakeSong(1, 50, {0}, 2000);
  TracksFrm& w = Open();
  w.ShowTickInPanels(650);
  EXPECT_EQ(mother.Panels["BeatTick"], "3:50, (650)");
  EXPECT_EQ(mother.Panels["MinSec"], "0:06.50");
  // At tempo 200 a tick lasts half as long.
  Song.Tempo = 200;
  // 13100 ticks last 131 seconds at tempo 100 and half of that, 65.5, at 200.
  w.ShowTickInPanels(13100);
  EXPECT_EQ(mother.Panels["MinSec"], "1:05.50");
  w.PixelsPerTick = 4;
  w.FirstTick = 100;
  // The tick is the first shown one plus x divided by the zoom: 100 + 10 / 4. Halves go to the
  // even number, so 2.5 goes down and 3.5 goes up.
  EXPECT_EQ(w.TickAtX(10), 102) << "2.5 ticks round to the even 2";
  EXPECT_EQ(w.TickAtX(14), 104) << "3.5 ticks round to the even 4";
}
