// Format conversion, channels and wave parts in the song format.
#include "kids/engine/wave_records.h"

#include <gtest/gtest.h>

#include "tests/common/wave_test_util.h"

using namespace totloom;

namespace {

// Changes the rate, sample size, channels and extent of very short waves and compares the results
// sample by sample. ConvertWaveFormat takes the rate and bits by reference and may replace them,
// so the tests set both again before each call. Conversion and channel changes return a new wave,
// while CopyWavePart fills one the caller supplies and throws on a bad range. Samples are numbered
// from 1 throughout.
TEST(ConvertWaveFormat, RatesAndBits) {
  // 22050 -> 44100: twice the samples, the old ones on the even positions.
  const WaveType w22 = MakeWave({100, 200, 300}, {1, 2, 3}, 16, 22050);
  int32_t rate = 44100, bits = 16;
  const WaveType up = ConvertWaveFormat(w22, rate, bits);
  EXPECT_EQ(up.Length, 6);
  EXPECT_EQ(up.SampleRate, 44100);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(up.Left[2 * i], w22.Left[i]);
  EXPECT_EQ(up.Channels, 2);

  const WaveType w11 = MakeWave({1, 2, 3, 4, 5}, {}, 16, 11025);
  rate = 0, bits = 0;
  const WaveType up4 = ConvertWaveFormat(w11, rate, bits);
  EXPECT_EQ(up4.Length, 20);
  EXPECT_EQ(rate, 44100);  // 0 arguments come back as the song format's values
  EXPECT_EQ(bits, 16);

  const WaveType seven = MakeWave({1, 2, 3, 4, 5, 6, 7});
  rate = 22050, bits = 16;
  const WaveType down = ConvertWaveFormat(seven, rate, bits);
  // Halving the rate keeps the even positions, matching where doubling puts the old samples. Of 7
  // samples 3 remain, and the unpaired last one is dropped.
  EXPECT_EQ(SamplesOf(down.Left), (std::vector<Sample>{2, 4, 6}));

  WaveType w48 = MakeWave({32767, -32768, 256});
  w48.SampleRate = 48000;
  rate = 44100, bits = 8;
  const WaveType kept = ConvertWaveFormat(w48, rate, bits);
  // The rate of 48000 is left as it is, although 44100 was asked for, but the bits are still
  // converted: 32767 / 256 becomes 127 and 256 becomes 1.
  EXPECT_EQ(kept.SampleRate, 48000);
  EXPECT_EQ(kept.Bits, 8);
  EXPECT_EQ(SamplesOf(kept.Left), (std::vector<Sample>{127, -128, 1}));
}

TEST(ConvertWaveFormat, EmptyWaveLeavesTheArgumentsAlone) {
  int32_t rate = 0, bits = 0;
  // An empty wave gives the all-zero record, and the zeros passed in are not replaced by the song
  // format's values.
  const WaveType converted = ConvertWaveFormat(NewWave(), rate, bits);
  EXPECT_EQ(converted.Bits, 0);
  EXPECT_EQ(converted.SampleRate, 0);
  EXPECT_EQ(rate, 0);
  EXPECT_EQ(bits, 0);
}

TEST(SetWaveChannels, StereoToMonoAndZeroMeaningTheSongFormat) {
  const WaveType mono = SetWaveChannels(MakeWave({100, 32767}, {101, 32767}), 1);
  // Not the plain mean: 151 fits three quarters of the sum, 201 * 0.75 = 150.75, rounded. The same
  // on two full samples would exceed 16 bits, so it is held at 32767.
  EXPECT_EQ(SamplesOf(mono.Left), (std::vector<Sample>{151, 32767}));
  EXPECT_EQ(mono.Right.Upper(), 0);
  const WaveType stereo = SetWaveChannels(MakeWave({5, 6}), 0);
  EXPECT_EQ(stereo.Channels, 2);
  EXPECT_EQ(SamplesOf(stereo.Right), (std::vector<Sample>{5, 6}));
}

TEST(CopyWavePart, RangesAndRefusals) {
  const WaveType source = MakeWave({1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, 8, 22050);
  WaveType part;
  CopyWavePart(source, part, 2, 4);
  EXPECT_EQ(part.Bits, 8);
  EXPECT_EQ(part.SampleRate, 22050);
  EXPECT_EQ(SamplesOf(part.Left), (std::vector<Sample>{2, 3, 4}));
  EXPECT_EQ(SamplesOf(part.Right), (std::vector<Sample>{20, 30, 40}));
  // A last sample just before the first is a valid empty range. The part still holds three samples
  // from the copy above, which must be cleared.
  CopyWavePart(source, part, 3, 2);
  EXPECT_EQ(part.Length, 0);
  EXPECT_EQ(part.Left.Upper(), 0);
  // Refused are a start below 1, an end past sample 5, and an end more than one before the start.
  for (auto [first, last] : {std::pair{0, 2}, {2, 6}, {4, 2}}) {
    EXPECT_THROW(CopyWavePart(source, part, first, last), AppError);
  }
}

}  // namespace
