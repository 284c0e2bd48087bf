// Sample size, sample rate and channel conversion.
#include "wave_core/wave_convert.h"

#include <gtest/gtest.h>

#include "tests/common/wave_test_util.h"

using namespace wavecore;

namespace {

// Wave_ConvertFormat can write to the rate and bits it is given. Taking them by value here lets
// the tests pass plain numbers; the output format matters where one of them is 0.
WaveType Convert(const WaveType& wave, int32_t rate, int32_t bits) {
  return Wave_ConvertFormat(wave, rate, bits, WaveFormat{});
}

TEST(WaveConvertFormat, SampleSizes) {
  struct Case {
    const char* name;
    std::vector<Sample> in;
    int32_t from_bits, to_bits;
    std::vector<Sample> out;
  };
  // Going to 16 bits multiplies by 256, and 200 x 256 = 51200 is held at 32767. Going to 8 bits
  // divides by 256 and rounds halves to even: 128 gives 0.5 and so 0, 384 gives 1.5 and so 2.
  // 32640 gives 127.5, which would round to 128 and is held at 127.
  const Case cases[] = {
      {.name = "8 to 16",
       .in = {-128, 127, 1},
       .from_bits = 8,
       .to_bits = 16,
       .out = {-32768, 32512, 256}},
      {.name = "16 to 8",
       .in = {32767, 32640, 32639, 128, 384, -32768, 127},
       .from_bits = 16,
       .to_bits = 8,
       .out = {127, 127, 127, 0, 2, -128, 0}},
      {.name = "out-of-range 8-bit held",
       .in = {200},
       .from_bits = 8,
       .to_bits = 16,
       .out = {32767}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveType out = Convert(MakeWave(c.in, {}, c.from_bits, 22050), 22050, c.to_bits);
    EXPECT_EQ(out.Bits, c.to_bits);
    EXPECT_EQ(SamplesOf(out.Left), c.out);
  }
}

TEST(WaveConvertFormat, RatesKeepSourceSamples) {
  const WaveType in = MakeWave({100, -200, 300, 50, 7, 0, -9}, {1, 2, 3, 4, 5, 6, 7}, 16, 11025);
  const WaveType up = Convert(in, 44100, 16);
  EXPECT_EQ(up.SampleRate, 44100);
  ASSERT_EQ(up.Length, 28);
  // 11025 to 44100 is two doublings, so source sample k lands unchanged at 4k and the samples
  // between are interpolated.
  for (int32_t k = 1; k <= 7; ++k) {
    EXPECT_EQ(up.Left[4 * k], in.Left[k]);
    EXPECT_EQ(up.Right[4 * k], in.Right[k]);
  }
  // A halving keeps the samples at even positions: 2, 4 and 6 of the seven, then the second of
  // those three.
  const WaveType down = Convert(MakeWave(SamplesOf(in.Left), {}, 16, 44100), 11025, 16);
  EXPECT_EQ(down.SampleRate, 11025);
  EXPECT_EQ(SamplesOf(down.Left), (std::vector<Sample>{50}));  // 7 -> 3 -> 1: sample 4 of 7
}

TEST(WaveConvertFormat, DoublingInterpolates) {
  struct Case {
    const char* name;
    std::vector<Sample> in;
    std::vector<Sample> out;
  };
  // Source samples stand at the even positions of the result, and the odd ones are computed from
  // their neighbours. That curve can leave the range of the sources: the ramp starts at -75
  // although its lowest sample is 0.
  const Case cases[] = {
      {.name = "constant", .in = {500, 500, 500}, .out = {500, 500, 500, 500, 500, 500}},
      {.name = "one sample", .in = {-77}, .out = {-77, -77}},
      // Sample k lands at 2k; the first curve runs from the copy of sample 1 at position 0.
      {.name = "ramp", .in = {0, 1000, 2000}, .out = {-75, 0, 425, 1000, 1575, 2000}},
      {.name = "square overshoots clipped",
       .in = {32767, 32767, -32768, -32768},
       .out = {32767, 32767, 32767, 32767, 0, -32768, -32768, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveType out = Convert(MakeWave(c.in, {}, 16, 22050), 44100, 16);
    EXPECT_EQ(SamplesOf(out.Left), c.out);
  }
}

TEST(WaveConvertFormat, EdgeCases) {
  const WaveType in = MakeWave({1, 2, 3}, {}, 8, 22050);
  EXPECT_EQ(Convert(in, 22050, 8), in);

  // Zeros ask for the output format's values, which are written back to these variables. An empty
  // wave returns before that, so both stay 0 and the same variables serve the next call.
  int32_t rate = 0, bits = 0;
  const WaveType empty = Wave_ConvertFormat(MakeWave({}), rate, bits, WaveFormat{});
  EXPECT_EQ(empty.Length, 0);
  EXPECT_EQ(empty.Bits, 0);
  EXPECT_EQ(rate, 0);  // left as they were

  const WaveType to_output =
      Wave_ConvertFormat(in, rate, bits, {.Bits = 16, .Channels = 1, .SampleRate = 44100});
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(to_output.Length, 6);

  // 32000 is not reached from 22050 by doubling or halving, so the rate stays, yet the sample size
  // is still converted: 1 becomes 256.
  const WaveType odd_rate = Convert(MakeWave({1, 2}, {}, 8, 22050), 32000, 16);
  EXPECT_EQ(odd_rate.SampleRate, 22050);
  EXPECT_EQ(SamplesOf(odd_rate.Left), (std::vector<Sample>{256, 512}));
}

// What a budget counts before a conversion is what the conversion makes.
TEST(WaveConvertedLength, IsTheConvertedWavesLength) {
  // The rates mix those that double or halve to 44100 with others such as 48000, where the length
  // stays as it is. Odd lengths show that a halving rounds down.
  for (const int32_t rate : {44100, 48000, 96000, 22050, 11025, 88200, 176400, 8000}) {
    for (const int32_t length : {1, 2, 7, 1001}) {
      const WaveType wave =
          MakeWave(std::vector<Sample>(static_cast<size_t>(length), 5), {}, 16, rate);
      EXPECT_EQ(Wave_ConvertedLength(length, rate, 44100), Convert(wave, 44100, 16).Length)
          << rate << " " << length;
    }
  }
  EXPECT_EQ(Wave_ConvertedLength(1001, 11025, 44100), 4004);
  EXPECT_EQ(Wave_ConvertedLength(1001, 176400, 44100), 250);  // 1001 -> 500 -> 250
  EXPECT_EQ(Wave_ConvertedLength(48000, 48000, 44100), 48000);
  EXPECT_EQ(Wave_ConvertedLength(0, 22050, 44100), 0);
}

TEST(WaveSetChannels, MonoAndStereo) {
  struct Case {
    const char* name;
    int32_t bits;
    Sample left, right, mono;
  };
  // The expected values fit three quarters of left plus right: 1 and 1 give 1.5, rounded to the
  // even 2; 1 and 2 give 2.25, so 2; 30000 twice gives 45000, held at 32767.
  const Case cases[] = {
      {.name = "16-bit clipped", .bits = 16, .left = 30000, .right = 30000, .mono = 32767},
      {.name = "8-bit clipped", .bits = 8, .left = 127, .right = 127, .mono = 127},
      {.name = "half to even", .bits = 16, .left = 1, .right = 1, .mono = 2},
      {.name = "rounded", .bits = 16, .left = 1, .right = 2, .mono = 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveType mono = Wave_SetChannels(MakeWave({c.left}, {c.right}, c.bits), 1);
    EXPECT_EQ(mono.Channels, 1);
    EXPECT_EQ(SamplesOf(mono.Left), std::vector<Sample>{c.mono});
    EXPECT_EQ(mono.Right.Upper(), 0);
  }
  const WaveType stereo = Wave_SetChannels(MakeWave({5, -6}), 2);
  EXPECT_EQ(stereo.Channels, 2);
  // Going to stereo copies the left channel to the right at full level.
  EXPECT_EQ(stereo.Right, stereo.Left);
  EXPECT_EQ(SamplesOf(stereo.Left), (std::vector<Sample>{5, -6}));

  // A count of 0 takes the output format's channels, and a count above 2 comes out as stereo.
  EXPECT_EQ(Wave_SetChannels(MakeWave({4}, {4}), 0, {.Channels = 1}).Channels, 1);
  EXPECT_EQ(Wave_SetChannels(MakeWave({4}, {4}), 3).Channels, 2);
}

}  // namespace
