// Lengths in ticks of patterns and music cycles.
#include <gtest/gtest.h>

#include "composer/engine/track_length.h"
#include "platform/app_error.h"

using namespace songloom;

namespace {

SongType TimedSong() {
  SongType song;
  song.CycleTime = 3.0f;
  song.TickTime = 0.015f;
  song.TempoTickTime = 0.015f;
  song.Tempo = 100;
  // One cached wave of one second at 44100 Hz.
  song.LoadedWaveCount = 1;
  song.LoadedWaves.Redim(1);
  song.LoadedWaves[1].Wave.Length = 44100;
  song.LoadedWaves[1].Wave.SampleRate = 44100;
  return song;
}

struct TuneLengthCase {
  const char* name;
  int32_t kind;
  int32_t source_no = 0;
  int32_t pitch = 0;
  int32_t tempo = 100;
  int32_t want;
};

TEST(TuneCalcLength, ByKind) {
  const TuneLengthCase cases[] = {
      // 200 ticks x 4 repeats + a delay of 10 ticks.
      {.name = "bar cycle", .kind = TrackKind_BarCycle, .want = 810},
      // (0.1875 x 2 / 0.015 + 5) + 0.1875 x 8 x 4 / 0.015 = 30 + 400.
      {.name = "step cycle", .kind = TrackKind_StepCycle, .want = 430},
      // One second in 0.015 s ticks: 66.67.
      {.name = "single file", .kind = TrackKind_SingleFile, .source_no = 1, .want = 67},
      // An octave up halves the duration: 33.33.
      {.name = "single file up an octave",
       .kind = TrackKind_SingleFile,
       .source_no = 1,
       .pitch = 12,
       .want = 33},
      {.name = "single file down an octave",
       .kind = TrackKind_SingleFile,
       .source_no = 1,
       .pitch = -12,
       .want = 133},
      // The mixing server's tick at tempo 145 lasts 0.015 x 100 / 145 s, so one second holds
      // 96.67 of them: the block ends where the server's wave does.
      {.name = "single file at tempo 145",
       .kind = TrackKind_SingleFile,
       .source_no = 1,
       .tempo = 145,
       .want = 97},
      {.name = "single file on the default wave", .kind = TrackKind_SingleFile, .want = 0},
      {.name = "single file beyond the cache",
       .kind = TrackKind_SingleFile,
       .source_no = 2,
       .want = 0},
  };
  SongType song = TimedSong();
  for (const TuneLengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    song.Tempo = c.tempo;
    TuneType tune;
    tune.TicksPerCycle = 200;
    tune.Repeats = 4;
    tune.StartTicks = c.kind == TrackKind_SingleFile ? 0 : (c.kind == TrackKind_BarCycle ? 10 : 5);
    tune.StartSteps = 2;
    tune.StepsPerCycle = 16;
    tune.StepCount = 8;
    tune.BlockCount = 1;
    tune.Blocks.Redim(1);
    tune.Blocks[1].SourceNo = c.source_no;
    tune.Blocks[1].Pitch = c.pitch;
    Tune_CalcLength(tune, c.kind, song);
    EXPECT_EQ(tune.LengthTicks, c.want);
  }
}

// A length past 32 bits is an Overflow error, never a wrapped or negative length.
TEST(TuneCalcLength, ALengthPastThirtyTwoBitsIsAnOverflow) {
  const SongType song = TimedSong();
  TuneType bars;
  bars.TicksPerCycle = 2'000'000;
  bars.Repeats = 2'000;
  EXPECT_THROW(Tune_CalcLength(bars, TrackKind_BarCycle, song), platform::AppError);

  TuneType steps;
  steps.StepsPerCycle = 1;
  steps.StepCount = 2'000'000;
  steps.Repeats = 2'000;
  EXPECT_THROW(Tune_CalcLength(steps, TrackKind_StepCycle, song), platform::AppError);
}

TEST(TrackCalcLength, ACycleTakesItsLongestPatternMutedOnesIncluded) {
  const SongType song = TimedSong();
  TrackType track;
  track.Kind = TrackKind_BarCycle;
  track.TuneCount = 2;
  track.Tunes.Redim(2);
  track.Tunes[1].TicksPerCycle = 100;
  track.Tunes[1].Repeats = 2;
  track.Tunes[2].TicksPerCycle = 100;
  track.Tunes[2].Repeats = 5;
  track.Tunes[2].Mute = 1;
  Track_CalcLength(track, song);
  EXPECT_EQ(track.LengthTicks, 500);

  // Recomputed on every call, whatever the stamps say.
  track.Tunes[2].Repeats = 1;
  Track_CalcLength(track, song);
  EXPECT_EQ(track.LengthTicks, 200);
}

TEST(TrackCalcLength, ASingleFileTakesPatternOneAndNoPatternsGiveZero) {
  const SongType song = TimedSong();
  TrackType track;
  track.Kind = TrackKind_SingleFile;
  Track_CalcLength(track, song);
  EXPECT_EQ(track.LengthTicks, 0);

  track.TuneCount = 2;
  track.Tunes.Redim(2);
  track.Tunes[1].BlockCount = 1;
  track.Tunes[1].Blocks.Redim(1);
  track.Tunes[1].Blocks[1].SourceNo = 1;
  track.Tunes[2].BlockCount = 1;
  track.Tunes[2].Blocks.Redim(1);
  track.Tunes[2].Blocks[1].SourceNo = 1;
  track.Tunes[2].Blocks[1].Pitch = -24;
  Track_CalcLength(track, song);
  EXPECT_EQ(track.LengthTicks, 67);
}

}  // namespace
