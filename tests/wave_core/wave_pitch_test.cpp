// Pitch shift by resampling.
#include "wave_core/wave_pitch.h"

#include <gtest/gtest.h>

#include "tests/common/wave_test_util.h"

using namespace wavecore;

namespace {

// Checks resampling that moves through the input by 2^(semitones / 12) samples per output sample,
// starting on the first and stopping before the last, so n samples give (n - 1) / step outputs,
// rounded up. Positions between samples are read off a curve, not a straight line: an octave down,
// the point halfway from 0 to 1000 is 575. A curve can rise above its samples, so results are held
// at the top of the sample width, 32767 or 127.
TEST(WavePitchShift, SamplesOffTheCurves) {
  struct Case {
    const char* name;
    std::vector<Sample> in;
    int32_t semitones;
    int32_t bits;
    std::vector<Sample> out;
  };
  const Case cases[] = {
      {.name = "octave down",
       .in = {0, 1000, 0},
       .semitones = -12,
       .bits = 16,
       .out = {0, 575, 1000, 688}},
      {.name = "curves held at full scale",
       .in = {0, 30000, 32767, 30000, 0},
       .semitones = -12,
       .bits = 16,
       .out = {0, 14792, 30000, 32767, 32767, 32767, 30000, 18167}},
      {.name = "8-bit held",
       .in = {0, 120, 127, 120, 0},
       .semitones = -12,
       .bits = 8,
       .out = {0, 59, 120, 127, 127, 127, 120, 73}},
      {.name = "unchanged pitch drops the last sample",
       .in = {4, -5, 6},
       .semitones = 0,
       .bits = 16,
       .out = {4, -5}},
      {.name = "one sample", .in = {9}, .semitones = 3, .bits = 16, .out = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveType in = MakeWave(c.in, {}, c.bits, 22050);
    const WaveType out = Wave_PitchShift(in, c.semitones);
    EXPECT_EQ(SamplesOf(out.Left), c.out);
    EXPECT_EQ(out.Length, static_cast<int32_t>(c.out.size()));
    EXPECT_EQ(out.Bits, c.bits);
    EXPECT_EQ(out.SampleRate, 22050);
    EXPECT_EQ(out.Right.Upper(), 0);
    EXPECT_EQ(in.Left[0], 0);  // the input is not changed
  }
}

TEST(WavePitchShift, Lengths) {
  struct Case {
    int32_t length, semitones, out_length;
  };
  // A semitone up, 100 samples give 99 / 1.0595 = 93.4, so 94 outputs. An octave up, 1000 / 2 is
  // exactly 500 and nothing is rounded.
  const Case cases[] = {
      {.length = 1001, .semitones = 12, .out_length = 500},
      {.length = 100, .semitones = 1, .out_length = 94},
      {.length = 100, .semitones = -1, .out_length = 105},
      {.length = 44100, .semitones = 7, .out_length = 29433},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.semitones);
    std::vector<Sample> ramp(static_cast<size_t>(c.length));
    for (int32_t i = 0; i < c.length; ++i)
      ramp[static_cast<size_t>(i)] = static_cast<Sample>(i % 3000);
    const WaveType out = Wave_PitchShift(MakeWave(ramp, ramp), c.semitones);
    EXPECT_EQ(out.Length, c.out_length);
    EXPECT_EQ(out.Right, out.Left);
    if (c.semitones == 12) {
      // An octave up lands on every second input sample, so the curve adds nothing: output 1 is
      // ramp[0] and output 500 is ramp[998].
      for (int32_t k = 1; k <= 500; ++k)
        ASSERT_EQ(out.Left[k], ramp[static_cast<size_t>(2 * k - 2)]);
    }
  }
}

TEST(WavePitchShift, SilentRightChannelStaysSilent) {
  const WaveType out = Wave_PitchShift(MakeWave({0, 9000, -9000, 500}, {0, 0, 0, 0}), 5);
  EXPECT_EQ(SamplesOf(out.Right), std::vector<Sample>(static_cast<size_t>(out.Length), 0));
  // Rules out a result with both channels silent, which the check above alone would accept.
  EXPECT_NE(SamplesOf(out.Left), SamplesOf(out.Right));
}

}  // namespace
