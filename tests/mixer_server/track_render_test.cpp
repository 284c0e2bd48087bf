// Rendering a track of the mixing server: placement at tick positions, gains, sides, clipping
// at the trim height and conversion of the source to the mixer's format.
#include <gtest/gtest.h>

#include <cmath>

#include "mixer_server/mixer_format.h"
#include "tests/mixer_server/mixer_driver.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_convert.h"
#include "wave_core/wave_pan.h"

using namespace wavecore;
using namespace blendrick;

namespace {

// The rendered track, expanded to song positions.
WaveType RenderOne(MixerDriver& d, const WaveType& source, const TrackSettings& settings) {
  // The new track is the last one, so its number is the track count. Its wave is copied before it
  // is expanded, which leaves the server's own wave compacted.
  d.AddTrack(source, settings);
  WaveType mixed = d.Mixer().Track(d.Mixer().TrackCount()).MixedWave;
  EXPECT_TRUE(mixed.Compacted);
  Wave_Expand(mixed);
  return mixed;
}

struct PlacementCase {
  const char* name;
  int32_t tempo;
  int32_t ticks;
  int32_t first_sample;
};

// Samples count from 1, so the first one lies one past the silence: 0.01 x 10 x 44100 = 4410
// samples of silence put it at 4411. Twice the tempo halves the silence to 2205 and gives 2206.
const PlacementCase kPlacements[] = {
    {.name = "tempo 100", .tempo = 100, .ticks = 10, .first_sample = 4411},
    {.name = "tempo 200", .tempo = 200, .ticks = 10, .first_sample = 2206},
    {.name = "tick 0", .tempo = 100, .ticks = 0, .first_sample = 1},
};

TEST(TrackRender, FirstSampleLandsAtThePositionsTick) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    MixerDriver d;
    d.Format(16, 2, 44100, 0.01f, c.tempo);
    // The flat sound has no zeros, so it stays one run and the run's start shows where the first
    // sample landed.
    d.AddTrack(FlatWave(100, 2, 500), {.Positions = {{.Ticks = c.ticks}}});
    const WaveType& mixed = d.Mixer().Track(1).MixedWave;
    // Stops here if there is no run, since the next lines read run 1.
    ASSERT_EQ(mixed.LeftSegCount, 1);
    EXPECT_EQ(mixed.LeftSegs[1].SrcStart, c.first_sample);
    EXPECT_EQ(mixed.RightSegs[1].SrcStart, c.first_sample);
    // The last of 100 samples lies 99 after the first: 4411 + 99 = 4510.
    EXPECT_EQ(mixed.Length, c.first_sample + 99);
  }
}

TEST(TrackRender, LengthRunsFromTheSongStartToTheLastPlacementsEnd) {
  MixerDriver d;
  const float tick_time = 0.0123f;
  d.Format(16, 1, 22050, tick_time, 130);
  const int32_t n = 777;
  // The later position is listed first, so the length and the start can't simply come from the
  // list's order. The ramp starts at 1 and rises by 1, so a sample's value tells its place in the
  // source.
  const WaveType mixed = RenderOne(d, RampWave(n, 1, 1, 1, 16, 22050),
                                   {.Positions = {{.Ticks = 300}, {.Ticks = 100}}});
  const auto tick_sample = [&](int32_t t) {
    return static_cast<double>(tick_time) * t * 22050 * (100.0 / 130);
  };
  // Tick 100 falls at about 20862.7, so c is 20863. Tick 300 falls at about 62588.1, which makes w
  // 42502 and the length 63365.
  const int32_t c = static_cast<int32_t>(std::nearbyint(tick_sample(100)));
  const int32_t w = static_cast<int32_t>(std::nearbyint(tick_sample(300) + n - c));
  EXPECT_EQ(mixed.Length, c + w);
  // Each placement's first sample.
  EXPECT_EQ(mixed.Left[c + 1], 1);
  // Rounded relative to c, as the render does it: about 41725.1 becomes 41725, and the second
  // placement starts after sample 62588. Adding its 777 samples gives the same 63365 as the
  // length.
  const int32_t second = c + static_cast<int32_t>(std::nearbyint(tick_sample(300) - c));
  EXPECT_EQ(mixed.Left[second + 1], 1);
  EXPECT_EQ(mixed.Left[second + n], n);
}

struct ClipCase {
  const char* name;
  int32_t bits;
  int32_t trim_height;
  Sample sample;
  int32_t upper;  // what two overlapping placements of +sample give
  int32_t lower;  // and of -sample
};

// Two placements double the sample. 20000 gives 40000, which is cut to the limit, while 10000
// gives 20000 and stays under 26214. For 8 bits at 80 the limits are 101.6 and -102.4, rounded to
// 102 and -102.
const ClipCase kClips[] = {
    {.name = "16 bits at 100",
     .bits = 16,
     .trim_height = 100,
     .sample = 20000,
     .upper = 32767,
     .lower = -32768},
    {.name = "8 bits at 100",
     .bits = 8,
     .trim_height = 100,
     .sample = 100,
     .upper = 127,
     .lower = -128},
    {.name = "16 bits at 80",
     .bits = 16,
     .trim_height = 80,
     .sample = 20000,
     .upper = 26214,
     .lower = -26214},
    {.name = "8 bits at 80",
     .bits = 8,
     .trim_height = 80,
     .sample = 100,
     .upper = 102,
     .lower = -102},
    {.name = "16 bits under the trim height",
     .bits = 16,
     .trim_height = 80,
     .sample = 10000,
     .upper = 20000,
     .lower = -20000},
    {.name = "trim height 0 silences",
     .bits = 16,
     .trim_height = 0,
     .sample = 20000,
     .upper = 0,
     .lower = 0},
};

TEST(TrackRender, OverlappingPlacementsAddAndClipAtTheTrimHeight) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    // Both signs are needed because the limits are not mirror images at 100: 32767 above and
    // -32768 below.
    for (const Sample sign : {1, -1}) {
      MixerDriver d;
      d.Format(c.bits, 1, 44100);
      // Both placements start at tick 0 and overlap completely, so any one of the 50 samples can
      // stand for the rest.
      const WaveType mixed =
          RenderOne(d, FlatWave(50, 1, static_cast<Sample>(sign * c.sample), c.bits),
                    {.TrimHeight = c.trim_height, .Positions = {{.Ticks = 0}, {.Ticks = 0}}});
      ASSERT_EQ(mixed.Length, 50);
      EXPECT_EQ(mixed.Left[25], sign > 0 ? c.upper : c.lower);
      // A silent track puts nothing into the total.
      EXPECT_EQ(d.Mixer().TotalLength(), c.upper == 0 ? 0 : 50);
    }
  }
}

TEST(TrackRender, GainIsThePositionsVolumeTimesTheTracks) {
  MixerDriver d;
  d.Format(16, 2, 44100);
  // Both volumes are percentages and multiply: 0.5 x 0.5 = 0.25. The two channels hold different
  // values, so a mix-up between them would show.
  const WaveType mixed = RenderOne(d, FlatWave(10, 2, 1001),
                                   {.Volume = 50, .Positions = {{.Ticks = 0, .Volume = 50}}});
  EXPECT_EQ(mixed.Left[1], 250);    // 250.25
  EXPECT_EQ(mixed.Right[1], -125);  // -500 x 0.25
}

TEST(TrackRender, SidesPanTrackFirstThenPositionAndAreIgnoredInMono) {
  WaveType source = RampWave(40, 2, 300, 211);
  {
    MixerDriver d;
    d.Format(16, 2, 44100);
    // A single placement at tick 0 puts source sample i at song position i, so the render can be
    // compared with the panned source index by index.
    const WaveType mixed =
        RenderOne(d, source, {.Side = 50, .Positions = {{.Ticks = 0, .Side = -50}}});
    // The expected wave is panned in the order the render must follow, first by the track's 50 and
    // then by the position's -50.
    WaveType once = Wave_Pan(source, 50);
    const WaveType twice = Wave_Pan(once, -50);
    for (int32_t i = 1; i <= 40; ++i) {
      EXPECT_EQ(mixed.Left[i], twice.Left[i]) << i;
      EXPECT_EQ(mixed.Right[i], twice.Right[i]) << i;
    }
  }
  {
    MixerDriver d;
    d.Format(16, 1, 44100);
    const WaveType mono = RampWave(40, 1, 300, 211);
    // Both sides are set and differ from 0, so applying either one in mono could change the
    // samples, which must equal the source.
    const WaveType mixed =
        RenderOne(d, mono, {.Side = 50, .Positions = {{.Ticks = 0, .Side = -100}}});
    for (int32_t i = 1; i <= 40; ++i) EXPECT_EQ(mixed.Left[i], mono.Left[i]) << i;
  }
}

TEST(TrackRender, SourceInAnotherFormatIsConvertedBeforePlacing) {
  MixerDriver d;
  d.Format(16, 2, 44100);
  const WaveType source = RampWave(100, 1, -4000, 90, 16, 22050);
  int32_t rate = 44100, bits = 16;
  // Built in the render's own order: rate and bits first, then the second channel.
  const WaveType doubled = Wave_SetChannels(Wave_ConvertFormat(source, rate, bits, MixFormat()), 2);
  WaveType compacted = source;
  Wave_Compact(compacted);  // a compacted source is expanded first
  // The render gets the compacted copy while the expected wave comes from the plain one, so a
  // match also shows that expanding lost nothing.
  const WaveType mixed = RenderOne(d, compacted, {.Positions = {{.Ticks = 0}}});
  // The lengths must agree before the loop indexes both waves by the same i.
  ASSERT_EQ(mixed.Length, doubled.Length);
  for (int32_t i = 1; i <= mixed.Length; ++i) {
    ASSERT_EQ(mixed.Left[i], doubled.Left[i]) << i;
    ASSERT_EQ(mixed.Right[i], doubled.Right[i]) << i;
  }
}

// With format false the driver is never given a format, so the track is added to a mixer that has
// none.
struct EmptyCase {
  const char* name;
  bool format;
  WaveType source;
  TrackSettings settings;
};

TEST(TrackRender, NothingToPlaceRendersTheEmptyMixerWave) {
  const EmptyCase cases[] = {
      {.name = "no play positions", .format = true, .source = FlatWave(10, 2, 5), .settings = {}},
      {.name = "no samples",
       .format = true,
       .source = FlatWave(0, 2, 5),
       .settings = {.Positions = {{.Ticks = 0}}}},
      {.name = "no format",
       .format = false,
       .source = FlatWave(10, 2, 5),
       .settings = {.Positions = {{.Ticks = 0}}}},
      {.name = "positions beyond what a wave can hold",
       .format = true,
       .source = FlatWave(10, 2, 5),
       .settings = {.Positions = {{.Ticks = 2000000000}}}},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.name);
    MixerDriver d;
    if (c.format) d.Format(16, 2, 44100);
    d.AddTrack(c.source, c.settings);
    const MixTrackType& track = d.Mixer().Track(1);
    // An empty result still counts as a finished render of the current data.
    EXPECT_EQ(track.MixedVersion, track.DataVersion);
    // Compares the entire wave, so a leftover length, format or run would fail too.
    EXPECT_EQ(track.MixedWave, NewEmptyWave());
    EXPECT_EQ(d.Mixer().TotalLength(), 0);
    EXPECT_EQ(d.Mixer().WorkingStatus, 3);
  }
}

}  // namespace
