// Ticks becoming time at any tempo: blocks, steps, pattern delays, single files and play ranges
// all keep the same time, each shortened once by the tempo.
#include <gtest/gtest.h>

#include <vector>

#include "composer/engine/play_dispatch.h"
#include "composer/engine/song_new.h"
#include "composer/engine/track_length.h"
#include "composer/engine/track_mix.h"
#include "composer/engine/tune_build.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/engine/render_test_song.h"

namespace {

class TempoTiming : public RenderTest {
 protected:
  // A song timed as a new song or the song-timing dialog times it: 4-second cycles of 256 ticks
  // (a tick of 1/64 s, exact in single precision) and 16 steps (0.25 s), at the tempo. Source 1
  // is an impulse, source 2 a wave of one second.
  static SongType TimedSong(int32_t tempo) {
    SongType song = RenderSong({Impulse(), MakeWave(std::vector<Sample>(44100, 500))}, tempo);
    song.CycleTime = 4.0f;
    song.TicksPerCycle = 256;
    song.StepsPerCycle = 16;
    song.Duration = 64.0f;
    Song_DeriveTiming(song);
    return song;
  }

  // The first place at which the wave sounds: the placement's Start + 1.
  static int32_t FirstSound(const WaveType& wave) {
    const std::vector<int32_t> at = SoundingPositions(wave);
    return at.empty() ? 0 : at.front();
  }

  static TrackType Track(int32_t kind, const TuneType& tune) {
    TrackType track;
    track.Kind = static_cast<uint8_t>(kind);
    track.StampSum = -1;
    track.TuneCount = 1;
    track.Tunes.Redim(1);
    track.Tunes[1] = tune;
    return track;
  }
};

// Each conversion below is one second at tempo 100, 44100 samples: at tempo T it is 44100 x 100
// / T samples, rounded. A tick time that held the tempo too would put the blocks, delays and
// play ranges at 44100 x (100 / T)^2 while the steps stayed at 44100 x 100 / T.
TEST_F(TempoTiming, EveryTickLandsAtItsPlaceAtTempo100TimesHundredOverTheTempo) {
  const struct {
    int32_t tempo;
    int32_t second;        // one second of the song at tempo 100, in samples at this tempo
    int32_t single_ticks;  // ticks that a one-second single file lasts
  } cases[] = {
      {.tempo = 100, .second = 44100, .single_ticks = 64},
      {.tempo = 50, .second = 88200, .single_ticks = 32},
      {.tempo = 97, .second = 45464, .single_ticks = 62},
      {.tempo = 150, .second = 29400, .single_ticks = 96},
      {.tempo = 200, .second = 22050, .single_ticks = 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tempo);
    const SongType song = TimedSong(c.tempo);
    EXPECT_EQ(song.TempoTickTime, song.TickTime);

    // A bar block at tick 64 and step 5 (four steps in).
    TuneType bars = PlainTune({PlainNote(1, 64)});
    bars.TicksPerCycle = 256;
    Tune_BuildWave(bars, TrackKind_BarCycle, song);
    EXPECT_EQ(FirstSound(bars.Wave), c.second + 1) << "bar block";
    std::vector<NoteType> steps(16, PlainNote(1, 0));
    steps[4].On() = 1;
    TuneType stepped = PlainTune({}, steps);
    Tune_BuildWave(stepped, TrackKind_StepCycle, song);
    EXPECT_EQ(FirstSound(stepped.Wave), c.second + 1) << "step";

    // Patterns delayed by 64 ticks, and by 2 steps and 32 ticks.
    TuneType delayed_bars = PlainTune({PlainNote(1, 0)});
    delayed_bars.StartTicks = 64;
    TrackType bar_track = Track(TrackKind_BarCycle, delayed_bars);
    Track_MixOutput(bar_track, song);
    EXPECT_EQ(FirstSound(bar_track.Wave), c.second + 1) << "delay in ticks";
    std::vector<NoteType> first_step(16, PlainNote(1, 0));
    first_step[0].On() = 1;
    TuneType delayed_steps = PlainTune({}, first_step);
    delayed_steps.StartSteps = 2;
    delayed_steps.StartTicks = 32;
    TrackType step_track = Track(TrackKind_StepCycle, delayed_steps);
    Track_MixOutput(step_track, song);
    EXPECT_EQ(FirstSound(step_track.Wave), c.second + 1) << "delay in steps and ticks";

    // A one-second single file spans the ticks that last one second, and the play ranges (the
    // mixing server's placement) put tick 64 one second in.
    TrackType single = Track(TrackKind_SingleFile, PlainTune({PlainNote(2)}));
    Track_CalcLength(single, song);
    EXPECT_EQ(single.LengthTicks, c.single_ticks);
    EXPECT_EQ(Play_TicksToSamples(64, song), c.second);
  }
}

}  // namespace
