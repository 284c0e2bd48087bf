// The recorded-audio editor's wave changes: cutting a stretch out and scaling a stretch.
#include "kids/engine/audio_edits.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app_error.h"

using namespace totloom;

namespace {

// A wave whose channels hold the given samples from position 1; the right channel negated.
WaveType WaveOf(const std::vector<int16_t>& samples, int32_t bits = 16, int32_t channels = 2) {
  WaveType wave;
  wave.Bits = bits;
  wave.Channels = channels;
  wave.Length = int32_t(samples.size());
  wave.Left.Redim(wave.Length);
  // A mono wave keeps a right array of bound 0, so its right channel has no sample at position 1
  // or above.
  wave.Right.Redim(channels == 2 ? wave.Length : 0);
  for (int32_t i = 1; i <= wave.Length; ++i) {
    wave.Left[i] = samples[size_t(i - 1)];
    // The sign tells the channels apart, so an edit that missed or mixed up the right one would
    // show.
    if (channels == 2) wave.Right[i] = int16_t(-samples[size_t(i - 1)]);
  }
  return wave;
}

std::vector<int16_t> Samples(const SampleArray& channel, int32_t length) {
  std::vector<int16_t> samples;
  // Positions count from 1, so sample 1 becomes element 0 of the vector; the channel must reach at
  // least to length.
  for (int32_t i = 1; i <= length; ++i) samples.push_back(channel[i]);
  return samples;
}

TEST(AudioEditsTest, DeleteMovesTheRestUpInBothChannels) {
  WaveType wave = WaveOf({1, 2, 3, 4, 5, 6});
  // Both ends belong to the cut: 2 to 4 takes out three of the six samples, and samples 5 and 6
  // move to positions 2 and 3.
  DeleteWaveSamples(wave, 2, 4);
  EXPECT_EQ(wave.Length, 3);
  EXPECT_EQ(wave.Left.Upper(), 3);
  EXPECT_EQ(wave.Right.Upper(), 3);
  EXPECT_EQ(Samples(wave.Left, 3), (std::vector<int16_t>{1, 5, 6}));
  EXPECT_EQ(Samples(wave.Right, 3), (std::vector<int16_t>{-1, -5, -6}));

  // All but the last sample: the last one alone is left.
  wave = WaveOf({10, 20, 30, 40});
  DeleteWaveSamples(wave, 1, 3);
  EXPECT_EQ(wave.Length, 1);
  EXPECT_EQ(Samples(wave.Left, 1), (std::vector<int16_t>{40}));
  EXPECT_EQ(Samples(wave.Right, 1), (std::vector<int16_t>{-40}));

  // A mono wave has no right channel to cut.
  wave = WaveOf({7, 8, 9}, 16, 1);
  // The cut ends at the last sample, so nothing is left to move up and the wave just gets shorter.
  DeleteWaveSamples(wave, 3, 3);
  EXPECT_EQ(Samples(wave.Left, 2), (std::vector<int16_t>{7, 8}));
  EXPECT_EQ(wave.Right.Upper(), 0);
}

TEST(AudioEditsTest, ScaleRoundsHalvesToEvenAndClips) {
  struct Case {
    int32_t bits;
    double factor;
    int16_t before;
    int16_t after;
  };
  // 2 * 1.25 = 2.5 goes to 2 and 6 * 1.25 = 7.5 goes to 8, the even neighbour each time; rounding
  // halves upward would give 3 for the first. Results past the sample range stop at its ends,
  // which depend on Bits: 37500 becomes 32767 at 16 bits, and 150 becomes 127 at 8 bits.
  const Case cases[] = {
      {.bits = 16, .factor = 1.25, .before = 30000, .after = 32767},
      {.bits = 16, .factor = 1.25, .before = -30000, .after = -32768},
      {.bits = 16, .factor = 1.25, .before = 3, .after = 4},
      {.bits = 16, .factor = 1.25, .before = 2, .after = 2},
      {.bits = 16, .factor = 1.25, .before = 6, .after = 8},
      {.bits = 16, .factor = 0.8, .before = 5, .after = 4},
      {.bits = 8, .factor = 1.25, .before = 120, .after = 127},
      {.bits = 8, .factor = 1.25, .before = -120, .after = -128},
  };
  for (const Case& c : cases) {
    // Three equal samples with only the middle one scaled, so a stretch that is one too long on
    // either side changes a neighbour.
    WaveType wave = WaveOf({c.before, c.before, c.before}, c.bits);
    ScaleWaveSamples(wave, 2, 2, c.factor);
    EXPECT_EQ(Samples(wave.Left, 3), (std::vector<int16_t>{c.before, c.after, c.before}))
        << c.before << " x " << c.factor;
  }
  // Both channels, both ends of the stretch included.
  WaveType wave = WaveOf({100, 100, 100, 100});
  ScaleWaveSamples(wave, 2, 3, 0.8);
  EXPECT_EQ(Samples(wave.Right, 4), (std::vector<int16_t>{-100, -80, -80, -100}));
}

TEST(AudioEditsTest, StretchOutsideTheWaveIsRefused) {
  // The stretches fail in three ways: a start before sample 1, an end before the start, and an end
  // past the length of 4.
  for (const auto& [first, last] : {std::pair{0, 2}, std::pair{3, 2}, std::pair{2, 5}}) {
    WaveType wave = WaveOf({1, 2, 3, 4});
    EXPECT_THROW(DeleteWaveSamples(wave, first, last), platform::AppError);
    EXPECT_THROW(ScaleWaveSamples(wave, first, last, 2.0), platform::AppError);
    // Both refused calls worked on this one wave, so the comparison shows that neither changed
    // anything before it threw.
    EXPECT_EQ(wave, WaveOf({1, 2, 3, 4}));
  }
}

}  // namespace
