// New songs, new tracks and the random pattern generators.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "composer/engine/random_id.h"
#include "composer/engine/song_new.h"
#include "composer/engine/tune_random.h"
#include "platform/random.h"

using namespace platform;
using namespace songloom;

namespace {

// Makes the clock-seeded draws repeatable: each reseed takes the next number.
void SeedClockFrom(double first) {
  // The lambda shares ownership of the counter, so it lives on after this function returns, for as
  // long as the clock is kept. It is advanced before it is read: the first reading is first +
  // 0.37, and no two readings in a row are equal.
  auto next = std::make_shared<double>(first);
  SharedRandom().SetClock([next] { return (*next) += 0.37; });
  // Fixes the draws made before the first reseed as well.
  SharedRandom().Seed(first);
}

// Expects blocks sorted by start tick, the first at 0, and any two at least 3 ticks apart; a start
// at TicksPerCycle itself is still accepted. The bound is asserted first because the loops index
// up to BlockCount, but a failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectValidBlocks(const TuneType& tune) {
  ASSERT_EQ(tune.Blocks.Upper(), tune.BlockCount);
  EXPECT_EQ(tune.Blocks[1].StartTick, 0);
  for (int32_t i = 1; i <= tune.BlockCount; ++i) {
    const NoteType& block = tune.Blocks[i];
    EXPECT_GE(block.StartTick, 0);
    EXPECT_LE(block.StartTick, tune.TicksPerCycle);
    EXPECT_GE(block.Pitch, -10);
    EXPECT_LE(block.Pitch, 10);
    EXPECT_EQ(block.Volume, 100);
    EXPECT_EQ(block.TrimHeight, 80);
    EXPECT_EQ(block.SourceNo, 0);
    // -1 stands for a block that has not been prepared yet.
    EXPECT_EQ(block.PreparedStamp, -1);
    if (i > 1) EXPECT_LE(tune.Blocks[i - 1].StartTick, block.StartTick) << "unsorted";
    for (int32_t j = 1; j < i; ++j) {
      EXPECT_GT(std::abs(block.StartTick - tune.Blocks[j].StartTick), 2) << i << " near " << j;
    }
  }
}

// 400000 draws over 2001 values come to about 200 for each if they fall evenly, enough for both
// ends to turn up. The fixed seed makes the outcome the same on every run.
TEST(RandomId, StaysWithinOneTo2001AndReachesBothEnds) {
  SharedRandom().Seed(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 400000; ++i) {
    const int32_t id = Get_RandomId();
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 2001);
    seen.insert(id);
  }
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 2001);
}

TEST(SongNew, MakesTheTwoDefaultTracksForEverySeed) {
  for (int seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    SeedClockFrom(seed * 1000.5);
    // A global that an earlier test may have left at another number; with the empty cache, 0 makes
    // the steps use the default wave.
    LastSourceNo = 0;
    SongType song;
    Song_New(song);

    EXPECT_EQ(song.TrackCount, 2);
    EXPECT_EQ(song.CurTrack, 1);
    EXPECT_FLOAT_EQ(song.TickTime, 0.015f);
    // 13333 ticks of 0.015 s are just under 200 s. At 200 ticks a cycle that is 66.7 cycles,
    // counted as 67, and the selection of 800 ticks spans four of them.
    EXPECT_EQ(song.TotalTicks, 13333);
    EXPECT_EQ(song.TotalCycles, 67);
    EXPECT_EQ(song.SelEndTick, 800);
    EXPECT_EQ(song.Title, "New Song");
    EXPECT_EQ(song.ShowInfoOnOpen, 1);
    EXPECT_EQ(song.EffectSetCount, 0);
    EXPECT_EQ(song.LoadedWaveCount, 0);

    const TrackType& steps = song.Tracks[1];
    const TrackType& bars = song.Tracks[2];
    EXPECT_EQ(steps.Name, "Track 01");
    EXPECT_EQ(steps.Kind, TrackKind_StepCycle);
    EXPECT_EQ(bars.Name, "Track 02");
    EXPECT_EQ(bars.Kind, TrackKind_BarCycle);
    EXPECT_EQ(steps.PlayPos[1].PosTicks, 0);
    EXPECT_EQ(bars.PlayPos[1].PosTicks, 400);
    // 8 steps of 3/16 s, 4 repeats, in 0.015 s ticks; 200 ticks x 4 repeats.
    EXPECT_EQ(steps.LengthTicks, 400);
    EXPECT_EQ(bars.LengthTicks, 800);

    // Both tracks carry steps as well as blocks, whatever their kind, so the same checks run on
    // each.
    for (const TrackType* track : {&steps, &bars}) {
      ASSERT_EQ(track->TuneCount, 1);
      EXPECT_EQ(track->PlayPosCount, 1);
      // Play positions count from 1; entry 0 is not part of PlayPosCount, yet it holds these
      // defaults too.
      EXPECT_EQ(track->PlayPos[0], (PlayPosType{.PosTicks = 0, .Volume = 100, .Side = 0}));
      EXPECT_GE(track->ChangeStamp, 1);
      const TuneType& tune = track->Tunes[1];
      EXPECT_EQ(tune.Repeats, 4);
      EXPECT_EQ(tune.TicksPerCycle, 200);
      EXPECT_EQ(tune.StepsPerCycle, 16);
      ASSERT_EQ(tune.StepCount, 8);
      EXPECT_EQ(tune.Steps.Upper(), 8);
      EXPECT_GE(tune.BlockCount, 4);
      EXPECT_LE(tune.BlockCount, 12);
      ExpectValidBlocks(tune);
      for (int32_t i = 1; i <= 8; ++i) {
        EXPECT_TRUE(tune.Steps[i].On() == 0 || tune.Steps[i].On() == 1);
        EXPECT_EQ(tune.Steps[i].SourceNo, 0);  // empty cache: the default wave
        EXPECT_EQ(tune.Steps[i].PreparedStamp, -1);
      }
    }
  }
}

// The old cache holds one wave with samples and LastSourceNo names it, so steps chosen while it
// was still there would take source 1. Source 0 shows that the cache was emptied first.
TEST(SongNew, EmptiesTheOldCacheBeforeChoosingStepSources) {
  SongType song;
  song.LoadedWaveCount = 1;
  song.LoadedWaves.Redim(1);
  song.LoadedWaves[1].Wave.Length = 5;
  song.LoadedWaves[1].Wave.Left.Redim(5);
  LastSourceNo = 1;
  Song_New(song);
  EXPECT_EQ(song.Tracks[1].Tunes[1].Steps[1].SourceNo, 0);
}

// Members that a case does not name are zero, so leaving out empty_position means that no wave is
// empty.
struct StepSourceCase {
  const char* name;
  int32_t cached;          // waves in the cache
  int32_t empty_position;  // a cached wave without samples, 0 none
  int32_t last_source;
  int32_t want_source;
  int32_t want_last_source;
};

// A number outside the cache is put back to 1, and that is stored: 7 of 3 waves gives source 1 and
// LastSourceNo 1. A number that names a wave without samples gives the steps source 0 but stays as
// it is, so LastSourceNo is still 2.
TEST(TrackInit, StepsTakeTheirSourceFromLastSourceNo) {
  const StepSourceCase cases[] = {
      {.name = "empty cache",
       .cached = 0,
       .last_source = 0,
       .want_source = 0,
       .want_last_source = 0},
      {.name = "out of range",
       .cached = 3,
       .last_source = 7,
       .want_source = 1,
       .want_last_source = 1},
      {.name = "valid", .cached = 3, .last_source = 3, .want_source = 3, .want_last_source = 3},
      {.name = "empty wave",
       .cached = 3,
       .empty_position = 2,
       .last_source = 2,
       .want_source = 0,
       .want_last_source = 2},
  };
  for (const StepSourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    SongType song;
    Song_New(song);
    song.LoadedWaveCount = c.cached;
    song.LoadedWaves.Redim(c.cached);
    for (int32_t i = 1; i <= c.cached; ++i) {
      // The skipped wave keeps Length 0, which is what makes it empty although its number is
      // within the cache.
      if (i == c.empty_position) continue;
      song.LoadedWaves[i].Wave.Length = 10;
      song.LoadedWaves[i].Wave.Left.Redim(10);
    }
    // Set only after Song_New, which sets up tracks of its own and so may change it.
    LastSourceNo = c.last_source;
    TrackType track;
    track.Kind = TrackKind_StepCycle;
    Track_Init(track, song);
    for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(track.Tunes[1].Steps[i].SourceNo, c.want_source);
    EXPECT_EQ(LastSourceNo, c.want_last_source);
  }
}

// The blocks must be at least 3 ticks apart, so a bar of 11 ticks has room for four at most, at 0,
// 3, 6 and 9. The generator has to settle for what fits instead of the 4 to 12 blocks of a
// 200-tick bar.
TEST(TuneRandomBlocks, AShortBarEndsWithFewerBlocks) {
  for (int seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    SeedClockFrom(seed * 17.25);
    TuneType tune;
    tune.TicksPerCycle = 11;
    Tune_RandomBlocks(tune);
    EXPECT_GE(tune.BlockCount, 2);
    EXPECT_LE(tune.BlockCount, 4);  // 0, 3/4, 6/7/8, 9..11 at most
    ExpectValidBlocks(tune);
  }
}

TEST(TuneRandomSteps, NeverRunsPastTheLastStep) {
  for (int seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    SeedClockFrom(seed * 3.5);
    TuneType tune;
    // Runs through the lengths 1 to 9, seed 8 giving 9 and seed 9 giving 1, so each length meets
    // some 22 seeds.
    tune.StepCount = 1 + seed % 9;
    tune.Steps.Redim(tune.StepCount);
    int32_t source = 4;
    Tune_RandomSteps(tune, source, Song);
    EXPECT_EQ(source, 4);
    // The generator must fill the steps it was given and leave the size of the array alone.
    EXPECT_EQ(tune.Steps.Upper(), tune.StepCount);
    for (int32_t i = 1; i <= tune.StepCount; ++i) EXPECT_EQ(tune.Steps[i].SourceNo, 4);
  }
}

// The ticks 50, 10, 10 become 10, 10, 50. The block that was current moves from 1 to 3 and
// CurBlock goes with it, so the same block stays current. The pitches 2 and 3 repeat the old block
// numbers, the only way to tell the two blocks at tick 10 apart.
TEST(TuneSortBlocks, CurBlockFollowsItsBlockAndEqualTicksKeepTheirOrder) {
  TuneType tune;
  tune.BlockCount = 3;
  tune.Blocks.Redim(3);
  tune.Blocks[1].StartTick = 50;
  tune.Blocks[2].StartTick = 10;
  tune.Blocks[2].Pitch = 2;
  tune.Blocks[3].StartTick = 10;
  tune.Blocks[3].Pitch = 3;
  tune.CurBlock = 1;
  Tune_SortBlocks(tune);
  EXPECT_EQ(tune.Blocks[1].StartTick, 10);
  EXPECT_EQ(tune.Blocks[1].Pitch, 2);
  EXPECT_EQ(tune.Blocks[2].Pitch, 3);
  EXPECT_EQ(tune.Blocks[3].StartTick, 50);
  EXPECT_EQ(tune.CurBlock, 3);
}

}  // namespace
