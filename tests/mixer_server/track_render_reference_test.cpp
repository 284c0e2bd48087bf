// The track render, made one stretch of positions at a time, against the render as its algorithm
// is stated: whole-track 32-bit sums, a panned copy of the source per change of the side pair,
// a clipping pass per placement and a compaction of the whole result. Both must give the same
// wave, sample for sample and run for run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "mixer_server/mixer_format.h"
#include "tests/mixer_server/mixer_driver.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_convert.h"
#include "wave_core/wave_pan.h"

using namespace wavecore;
using namespace blendrick;

namespace {

// Rounds to the nearest whole number, ties to even in the default rounding mode: 2.5 gives 2 and
// 3.5 gives 4. A bare cast would cut toward zero instead.
int32_t Nearest(double value) {
  return static_cast<int32_t>(std::nearbyint(value));
}

// The rendered track from the server's own copy of the track and format.
WaveType LiteralRender(const MixTrackType& track, float tick_time) {
  // Works on a copy, because the steps below expand and convert it while the track stays const.
  WaveType source = track.SourceWave;
  // These cases must leave before Blocks[1] is read below. The block arrays count from 1, so a
  // track without blocks has no first entry.
  if (track.BlockCount == 0 || source.Length == 0 || MixBits == 0 || MixSampleRate == 0 ||
      MixChannels == 0) {
    return NewEmptyWave();
  }
  // Expanded before anything else, since the conversion and the summing loop address samples by
  // their position in the sound.
  if (source.Compacted) Wave_Expand(source);
  if (source.Bits != MixBits || source.SampleRate != MixSampleRate) {
    int32_t rate = MixSampleRate, bits = MixBits;
    source = Wave_ConvertFormat(source, rate, bits, MixFormat());
  }
  if (source.Channels != MixChannels) source = Wave_SetChannels(source, MixChannels);
  // Taken after the conversions, because a change of rate changes the number of samples: 22050 Hz
  // to 44100 Hz roughly doubles it.
  const int32_t n = source.Length;
  const bool stereo = MixChannels == 2;

  // Samples from the song start to a tick, left unrounded so that each use below rounds once. With
  // a tick time of 0.01, 10 ticks at 44100 Hz and tempo 100 give about 4410; tempo 200 gives half
  // of that.
  const auto tick_sample = [&](int32_t ticks) {
    return static_cast<double>(tick_time) * ticks * MixSampleRate * (100.0 / MixTempo);
  };
  int32_t min_ticks = track.Blocks[1].PosTicks, max_ticks = 0;
  for (int32_t j = 1; j <= track.BlockCount; ++j) {
    min_ticks = std::min(min_ticks, track.Blocks[j].PosTicks);
    max_ticks = std::max(max_ticks, track.Blocks[j].PosTicks);
  }
  // The number of silent samples before the earliest placement. The buffers leave them out, all
  // offsets are relative to c, and it is added back to the length and the runs at the end.
  const int32_t c = Nearest(tick_sample(min_ticks));
  std::vector<int32_t> offset(static_cast<size_t>(track.BlockCount) + 1);
  int32_t w = Nearest(tick_sample(max_ticks) + n - c);
  for (int32_t j = 1; j <= track.BlockCount; ++j) {
    offset[j] = Nearest(tick_sample(track.Blocks[j].PosTicks) - c);
    // Rounding the end as one sum can fall short of a rounded start plus n. With a start of 1.5
    // and n = 1, the sum 2.5 rounds to 2, but the offset rounds to 2 and the placement ends at 3.
    // Without the maximum, its last sample would be written past the buffers.
    w = std::max(w, offset[j] + n);
  }

  // One extra element because positions run from 1 to w. The sums start at 0 and stay in 32 bits,
  // so a loud overlap keeps its true value until the clipping pass.
  std::vector<int32_t> acc_left(static_cast<size_t>(w) + 1), acc_right(acc_left.size());
  WaveType panned;
  // The side pair that panned was made for. 0 and 0 can stand for "none yet", because a block with
  // both sides 0 reads the source directly and never asks for a panned copy.
  int32_t panned_track_side = 0, panned_side = 0;
  for (int32_t j = 1; j <= track.BlockCount; ++j) {
    const MixBlockType& block = track.Blocks[j];
    // The gain is narrowed to float here and widened again when it is multiplied. Keeping it in
    // double could tip a product near a half the other way. Volumes of 70 and 90 give about 0.63.
    const float g = static_cast<float>((block.Volume / 100.0) * (track.Volume / 100.0));
    const int32_t track_side = stereo ? track.Side : 0, side = stereo ? block.Side : 0;
    const WaveType* from = &source;
    if (track_side != 0 || side != 0) {
      // Consecutive blocks with the same pair share one panned copy; returning to an earlier pair
      // makes it anew.
      if (track_side != panned_track_side || side != panned_side) {
        // The track's side comes first and the block's side is applied to that result. A side of 0
        // skips its pan.
        if (track_side != 0) {
          panned = Wave_Pan(source, track_side);
          if (side != 0) panned = Wave_Pan(panned, side);
        } else {
          panned = Wave_Pan(source, side);
        }
        panned_track_side = track_side;
        panned_side = side;
      }
      from = &panned;
    }
    for (int32_t i = 1; i <= n; ++i) {
      int32_t& left = acc_left[offset[j] + i];
      // The running sum is rounded after every placement, so the result depends on the steps and
      // not just on the total. Two placements of sample 1 at gain 0.5 give 0.5, rounded to 0, and
      // then 0 again, where rounding once would give 1.
      left = Nearest(double{g} * from->Left[i] + left);
      if (stereo) {
        int32_t& right = acc_right[offset[j] + i];
        right = Nearest(double{g} * from->Right[i] + right);
      }
    }
  }

  const int32_t full_max = MixBits == 8 ? 127 : 32767, full_min = MixBits == 8 ? -128 : -32768;
  // The limits are a percentage of full scale, rounded separately as the negative side reaches one
  // further. At 16 bits and height 80 they are 26213.6 and -26214.4, so 26214 and -26214.
  const int32_t upper = Nearest(track.TrimHeight * full_max / 100.0);
  const int32_t lower = Nearest(track.TrimHeight * full_min / 100.0);
  // The order of the two tests decides the result when the height is negative and the limits
  // cross. At -20 and 16 bits, upper is -6553 and lower 6554, so every value ends at 6554. The
  // last clamp matters for heights above 100, whose limits lie outside 16 bits.
  const auto clipped = [&](int32_t v) {
    if (v > upper) v = upper;
    if (v < lower) v = lower;
    return static_cast<Sample>(std::clamp(v, -32768, 32767));
  };
  WaveType result;
  result.Left.Redim(w);
  result.Right.Redim(stereo ? w : 0);
  // Visits just the positions some placement covers; clipping the gaps too would turn their 0 into
  // 6554 in the crossed case. Where placements overlap, a position is written again with the same
  // value, since it is read from the sums and not from the result.
  for (int32_t j = 1; j <= track.BlockCount; ++j) {
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t p = offset[j] + i;
      result.Left[p] = clipped(acc_left[p]);
      if (stereo) result.Right[p] = clipped(acc_right[p]);
    }
  }
  result.Length = w;
  result.Bits = MixBits;
  result.SampleRate = MixSampleRate;
  result.Channels = MixChannels;
  Wave_Compact(result);
  // From here the wave counts from the song start. The silence before the first placement is
  // expressed by shifting the runs, without storing samples for it.
  result.Length += c;
  for (int32_t r = 1; r <= result.LeftSegCount; ++r) {
    result.LeftSegs[r].SrcStart += c;
    result.LeftSegs[r].SrcEnd += c;
  }
  for (int32_t r = 1; stereo && r <= result.RightSegCount; ++r) {
    result.RightSegs[r].SrcStart += c;
    result.RightSegs[r].SrcEnd += c;
  }
  return result;
}

struct SourceSpec {
  int32_t Length = 30000;
  int32_t Channels = 2;
  int32_t Bits = 16;
  int32_t Rate = 44100;
  int32_t Loudness = 20000;  // samples lie within +-Loudness
  bool Compacted = false;
};

// Random sound with silences of several lengths, so that kept runs start and end at varied
// places (a single zero, a zero pair, long gaps).
WaveType NoisySource(const SourceSpec& spec, uint32_t seed) {
  // A fixed seed repeats the same noise on each run, so a failing case can be reproduced.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> sample(-spec.Loudness, spec.Loudness);
  WaveType wave;
  wave.Bits = spec.Bits;
  wave.Channels = spec.Channels;
  wave.SampleRate = spec.Rate;
  wave.Length = spec.Length;
  wave.Left.Redim(spec.Length);
  wave.Right.Redim(spec.Channels == 2 ? spec.Length : 0);
  for (int32_t i = 1; i <= spec.Length; ++i) {
    // The pattern repeats every 9001 positions: a gap of up to 2500, then single zeros at
    // multiples of 97 and pairs where the remainder by 211 is 0 or 1, such as 2532 and 2533. Both
    // channels fall silent together.
    const int32_t phase = i % 9001;
    const bool silent = phase < 2500 || phase % 97 == 0 || phase % 211 < 2;
    wave.Left[i] = silent ? 0 : static_cast<Sample>(sample(random));
    if (spec.Channels == 2) wave.Right[i] = silent ? 0 : static_cast<Sample>(sample(random));
  }
  if (spec.Compacted) Wave_Compact(wave);
  return wave;
}

struct ReferenceCase {
  const char* name;
  int32_t bits = 16;
  int32_t channels = 2;
  int32_t rate = 44100;
  float tick_time = 0.01f;
  int32_t tempo = 100;
  SourceSpec source;
  TrackSettings settings;
};

// In the first case a tick is 441 samples, so ticks 0, 50 and 120 start after 0, 22050 and 52920.
// With 30000 samples each, the first two overlap and a gap of 870 follows before the third.
const ReferenceCase kCases[] = {
    {.name = "stereo, overlapping, side pairs changing back and forth",
     .source = {},
     .settings = {.Side = 30,
                  .Volume = 90,
                  .TrimHeight = 80,
                  .Positions = {{.Ticks = 0, .Volume = 100, .Side = -20},
                                {.Ticks = 50, .Volume = 70, .Side = -20},
                                {.Ticks = 120, .Volume = 100, .Side = 40},
                                {.Ticks = 400, .Volume = 33, .Side = 0},
                                {.Ticks = 401, .Volume = 250, .Side = -20}}}},
    {.name = "odd tick time and tempo, only the positions' sides",
     .tick_time = 0.0123f,
     .tempo = 130,
     .source = {.Length = 41000},
     .settings = {.Volume = 77,
                  .TrimHeight = 100,
                  .Positions = {{.Ticks = 700, .Volume = 100, .Side = 100},
                                {.Ticks = 333, .Volume = 51, .Side = -100},
                                {.Ticks = 334, .Volume = 49, .Side = 7},
                                {.Ticks = 90, .Volume = 100, .Side = 0}}}},
    {.name = "mono 8 bits from a stereo 16-bit 22050 Hz source, sides ignored",
     .bits = 8,
     .channels = 1,
     .source = {.Length = 20000, .Channels = 2, .Rate = 22050},
     .settings = {.Side = -60,
                  .Volume = 150,
                  .TrimHeight = 100,
                  .Positions = {{.Ticks = 10, .Side = 50}, {.Ticks = 30, .Side = -50}}}},
    {.name = "gains of 1, 0 and below 0, the same side everywhere",
     .source = {.Length = 36000, .Loudness = 32768},
     .settings = {.Side = -15,
                  .Volume = 100,
                  .TrimHeight = 100,
                  .Positions = {{.Ticks = 0, .Volume = 100},
                                {.Ticks = 40, .Volume = 0},
                                {.Ticks = 60, .Volume = -50},
                                {.Ticks = 60, .Volume = 100}}}},
    {.name = "trim height above full scale",
     .source = {.Length = 12000, .Channels = 1},
     .settings = {.TrimHeight = 150,
                  .Positions = {{.Ticks = 5}, {.Ticks = 6}, {.Ticks = 7, .Volume = 180}}}},
    {.name = "negative trim height: uncovered positions stay 0",
     .source = {.Length = 9000},
     .settings = {.Side = 10,
                  .TrimHeight = -20,
                  .Positions = {{.Ticks = 0}, {.Ticks = 150}, {.Ticks = 170, .Side = 5}}}},
    {.name = "one spot many times",
     .source = {.Length = 50000, .Loudness = 9000},
     .settings = {.Volume = 60,
                  .TrimHeight = 90,
                  .Positions = {{.Ticks = 10, .Volume = 10},
                                {.Ticks = 10, .Volume = 90, .Side = 3},
                                {.Ticks = 10, .Volume = 110, .Side = 3},
                                {.Ticks = 10, .Volume = 130, .Side = -3},
                                {.Ticks = 10, .Volume = 150}}}},
    {.name = "compacted 8-bit mono source into a mono 16-bit 11025 Hz mixer",
     .bits = 16,
     .channels = 1,
     .rate = 11025,
     .tick_time = 0.02f,
     .tempo = 75,
     .source = {.Length = 70000, .Channels = 1, .Bits = 8, .Loudness = 128, .Compacted = true},
     .settings = {.Volume = 45,
                  .TrimHeight = 100,
                  .Positions = {{.Ticks = 0}, {.Ticks = 1000, .Volume = 300}, {.Ticks = 20}}}},
};

// The case's settings with every volume lower and the last play position gone: a second render
// of the track, made in the memory of the first, must not show what the first left there.
TrackSettings Edited(TrackSettings settings) {
  // Multiplied before dividing, as 3 / 5 alone is 0 in whole numbers: 90 becomes 54. A sole
  // position is kept so that the second render still has something to place.
  settings.Volume = settings.Volume * 3 / 5;
  if (settings.Positions.size() > 1) settings.Positions.pop_back();
  return settings;
}

void ExpectLiteral(MixerDriver& d) {
  const MixTrackType& track = d.Mixer().Track(1);
  // Equal versions show that the render belongs to the current settings; otherwise an outdated
  // wave would be compared.
  ASSERT_EQ(track.MixedVersion, track.DataVersion);
  const WaveType expected = LiteralRender(track, d.Mixer().TickTime());
  // More than one run is required, or the comparison of runs would prove little. The separate
  // checks below then name the part that differs before the whole waves are compared.
  ASSERT_GT(expected.LeftSegCount, 1);
  EXPECT_EQ(track.MixedWave.Length, expected.Length);
  EXPECT_EQ(track.MixedWave.LeftSegs, expected.LeftSegs);
  EXPECT_EQ(track.MixedWave.RightSegs, expected.RightSegs);
  EXPECT_TRUE(track.MixedWave == expected);
}

TEST(TrackRenderReference, StretchesGiveTheWholeTracksSamplesAndRuns) {
  uint32_t seed = 1;
  for (const ReferenceCase& c : kCases) {
    SCOPED_TRACE(c.name);
    MixerDriver d;
    d.Format(c.bits, c.channels, c.rate, c.tick_time, c.tempo);
    // Each case gets its own seed and a new driver, so no case depends on what an earlier one
    // rendered.
    d.AddTrack(NoisySource(c.source, seed++), c.settings);
    ExpectLiteral(d);
    SCOPED_TRACE("rendered again");
    d.TrackData(1, Edited(c.settings));
    d.RunUntilIdle();
    ExpectLiteral(d);
  }
}

}  // namespace
