// The noise generator.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument_maker/frequency_scale.h"
#include "instrument_maker/noise_wave.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// Checks the noise generator and the helpers it is built from: the random walk and its limits, the
// tilt, and the step of a layer. Noise makes a source with a peak of 100 held in a local variable,
// so a corrected peak is lost there and the test that needs it calls MakeNoiseWave itself. ErrorOf
// turns a raised AppError into its number. Unlike the mouth generator, equal sources give equal
// samples here, which lets tests compare whole channels.
WaveType Noise(MakeContext& context, SoundSourceType& source, int32_t side = 0) {
  int32_t peak = 100;
  return MakeNoiseWave(context, source, 1.0, side, peak);
}

int32_t ErrorOf(MakeContext& context, SoundSourceType& source) {
  try {
    Noise(context, source);
  } catch (const AppError& error) {
    return error.Number;
  }
  // 0 means that no error was raised, so a missing error fails the comparison with the expected
  // number.
  return 0;
}

TEST(NoiseWave, SameSourceSameNoiseAndTheWidthChangesTheSeed) {
  for (uint8_t kind = 1; kind <= 5; ++kind) {
    RecordingContext context;
    SoundSourceType source = NoiseSource(kind);
    const WaveType a = Noise(context, source);
    // Made in the same context right after the first, so equality shows that each make starts its
    // random numbers afresh.
    const WaveType b = Noise(context, source);
    ASSERT_EQ(a.Length, 22050);
    EXPECT_TRUE(a.Left == b.Left) << int{kind};
    EXPECT_GT(PeakOf(a.Left, a.Length), 100) << int{kind};
    source.NoiseWidth += 1;
    EXPECT_FALSE(Noise(context, source).Left == a.Left) << int{kind};
  }
}

TEST(NoiseWave, WalkLimitsAndTheCorrectedPeak) {
  struct Case {
    int32_t Bits;
    int32_t Peak;
    int32_t PeakAfter;
    WalkLimits Limits;
  };
  // The step is 60 % of the full scale whatever the peak: 19660 for 16 bits and 76 for 8. Top and
  // bottom follow the peak, where 0 becomes 60 and 150 becomes 100. At 60 % the top is 19660.2 and
  // the bottom -19660.8, which round to 19660 and -19661.
  const Case cases[] = {
      {.Bits = 16,
       .Peak = 0,
       .PeakAfter = 60,
       .Limits = {.Step = 19660, .Top = 19660, .Bottom = -19661}},
      {.Bits = 16,
       .Peak = 150,
       .PeakAfter = 100,
       .Limits = {.Step = 19660, .Top = 32767, .Bottom = -32768}},
      {.Bits = 8, .Peak = 50, .PeakAfter = 50, .Limits = {.Step = 76, .Top = 64, .Bottom = -64}},
  };
  for (const Case& c : cases) {
    int32_t peak = c.Peak;
    const WalkLimits limits = RandomWalkLimits(c.Bits, peak);
    EXPECT_EQ(peak, c.PeakAfter);
    EXPECT_EQ(limits.Step, c.Limits.Step);
    EXPECT_EQ(limits.Top, c.Limits.Top);
    EXPECT_EQ(limits.Bottom, c.Limits.Bottom);
  }
  // Through the generator: kind 1 writes the corrected peak back, the other kinds do not.
  RecordingContext context;
  SoundSourceType source = NoiseSource(1);
  int32_t peak = 0;
  MakeNoiseWave(context, source, 1.0, 0, peak);
  EXPECT_EQ(peak, 60);
  source.NoiseKind = 2;
  peak = 0;
  MakeNoiseWave(context, source, 1.0, 0, peak);
  EXPECT_EQ(peak, 0);
}

TEST(NoiseWave, TheWalkStaysWithinItsBounds) {
  for (const int32_t bits : {8, 16}) {
    int32_t peak = 30;
    const WalkLimits limits = RandomWalkLimits(bits, peak);
    platform::RandomGenerator random;
    random.Seed(7);
    // One element more than the number of steps, as samples are numbered from 1.
    std::vector<Sample> samples(200001);
    RandomWalk(random, limits, samples.data(), 200000);
    int32_t top = 0;
    int32_t bottom = 0;
    for (const Sample s : samples) {
      top = std::max<int32_t>(top, s);
      bottom = std::min<int32_t>(bottom, s);
    }
    // Equality asks for more than staying inside: the walk has to reach both bounds. The fixed
    // seed makes the outcome repeatable.
    EXPECT_EQ(top, limits.Top) << bits;
    EXPECT_EQ(bottom, limits.Bottom) << bits;
  }
}

TEST(NoiseWave, TiltFallsFromFiftyToMinusFortyFour) {
  const EqualizerEffectType tilt = NoiseTilt();
  ASSERT_EQ(tilt.BandCount, 16);
  const int32_t expected[] = {50, 44, 38, 31, 25, 19, 12, 6, 0, -6, -12, -19, -25, -31, -38, -44};
  for (int32_t b = 1; b <= 16; ++b) {
    EXPECT_EQ(tilt.Levels[b], expected[b - 1]) << b;
    // Each band falls by 6.25. Halves round to the even neighbour, so band 3 at 37.5 gives 38 and
    // band 7 at 12.5 gives 12.
    EXPECT_EQ(tilt.Levels[b], CLng((17 - b) / 16.0 * 100 - 50)) << b;
  }
  EXPECT_EQ(tilt.Active, 0);
}

TEST(NoiseWave, LayerStepFollowsTheLayerCount) {
  // The share of the full scale is 1 - 0.04 per layer + 0.02: one layer gives 0.98, so 32111.66
  // rounds to 32112, and eight layers give 0.70.
  EXPECT_EQ(NoiseLayerStep(16, 100, 1), 32112);
  EXPECT_EQ(NoiseLayerStep(8, 100, 1), 124);
  EXPECT_EQ(NoiseLayerStep(16, 50, 8), CLng(0.5 * 32767 * static_cast<float>(1 - 0.32 + 0.02)));
}

TEST(NoiseWave, ToneWithoutWidthSoundsAtTwiceTheStep) {
  RecordingContext context;
  SoundSourceType source = StandardInstrument("noise-tone").SoundSources[1];
  const WaveType wave = Noise(context, source);
  std::array<int32_t, 2> range{60, 7500};
  double multiplier = 1;
  // Halved before rounding, so the expected cycle is a whole number of samples; a period of 101
  // would give 50. The comparison allows 1 %.
  const int32_t half = CLng(44100.0 / BuildFrequencyScale(range, multiplier).Step(83) / 2);
  EXPECT_NEAR(RisingCrossingsPerSecond(wave), 44100.0 / half, 44100.0 / half / 100);
}

TEST(NoiseWave, DensityChoosesTheSoundingCycles) {
  RecordingContext context;
  SoundSourceType source = NoiseSource(5);
  source.NoiseWidth = 0;
  source.NoiseDensity = 0;
  WaveType wave = Noise(context, source);
  EXPECT_EQ(PeakOf(wave.Left, wave.Length), 0);
  source.NoiseDensity = 100;
  // With a single layer, a silent cycle can't be hidden under the sound of another one.
  source.NoiseLayers = 1;
  wave = Noise(context, source);
  // Every cycle sounds: no stretch of silence after the first sample.
  int32_t zeros = 0;
  int32_t longest = 0;
  for (int32_t i = 2; i < wave.Length; ++i) {
    zeros = wave.Left[i] == 0 ? zeros + 1 : 0;
    longest = std::max(longest, zeros);
  }
  // Two zeros in a row may occur where the signal crosses zero; a skipped cycle would leave a far
  // longer stretch.
  EXPECT_LE(longest, 2);
}

TEST(NoiseWave, EdgesFadeToZeroUnlessShorterThanTheQuarterPeriod) {
  RecordingContext context;
  SoundSourceType source = NoiseSource(1);
  WaveType wave = Noise(context, source);
  EXPECT_EQ(wave.Left[1], 0);
  EXPECT_EQ(wave.Left[wave.Length], 0);
  // Sample 30 lies past the fade, which is a quarter period long.
  EXPECT_NE(wave.Left[30], 0);
  // A quarter period at step 83 is 25 samples.
  source.Duration = 20.0f / 44100;
  wave = Noise(context, source);
  ASSERT_EQ(wave.Length, 20);
  EXPECT_NE(wave.Left[1], 0);
  EXPECT_NE(wave.Left[20], 0);
}

TEST(NoiseWave, StereoSides) {
  RecordingContext mono_context;
  SoundSourceType source = NoiseSource(3);
  source.Volume = 50;  // nothing clipped
  const WaveType mono = Noise(mono_context, source);
  RecordingContext context(16, 2);
  // Side 10 puts the whole sound on the right at full level, hence the exact match with the mono
  // make.
  WaveType wave = Noise(context, source, 10);
  EXPECT_EQ(PeakOf(wave.Left, wave.Length), 0);
  EXPECT_TRUE(wave.Right == mono.Left);
  wave = Noise(context, source, 0);
  EXPECT_TRUE(wave.Left == wave.Right);
  for (int32_t i = 1; i <= wave.Length; ++i) {
    // In the middle each side gets the square root of one half, so 1000 becomes 707; the tolerance
    // of 1 covers rounding.
    ASSERT_NEAR(wave.Left[i], mono.Left[i] * std::sqrt(0.5), 1.0) << i;
  }
}

TEST(NoiseWave, EightBitOutputIsLimited) {
  RecordingContext context(8, 1, 22050);
  SoundSourceType source = NoiseSource(2);
  // Ten times the normal volume drives the noise past 8 bits, so both limits are reached.
  source.Volume = 1000;
  const WaveType wave = Noise(context, source);
  int32_t top = 0;
  int32_t bottom = 0;
  for (int32_t i = 1; i <= wave.Length; ++i) {
    top = std::max<int32_t>(top, wave.Left[i]);
    bottom = std::min<int32_t>(bottom, wave.Left[i]);
  }
  EXPECT_EQ(top, 127);
  EXPECT_EQ(bottom, -128);
}

TEST(NoiseWave, PitchZeroIsSilent) {
  RecordingContext context;
  SoundSourceType source = NoiseSource(1);
  for (int k = 80; k <= 120; ++k) source.PitchCurve[k] = 0;
  const WaveType wave = Noise(context, source);
  const double column = wave.Length / 200.0;
  for (int32_t i = 1; i <= wave.Length; ++i) {
    // Turns a sample number into a place on the 200-point curve. With 22050 samples a point covers
    // 110.25 of them, so samples 8820 to 13119 are checked. Point 80 is also zero but its stretch
    // is left out.
    const double x = i / column + 1;
    if (x >= 81 && x <= 120) {
      ASSERT_EQ(wave.Left[i], 0) << i;
    }
  }
  // The rest has to sound, or an entirely silent wave would pass.
  EXPECT_GT(PeakOf(wave.Left, wave.Length), 100);
}

TEST(NoiseWave, UnknownKindsAndEmptySignals) {
  RecordingContext context;
  SoundSourceType source = NoiseSource(7);
  EXPECT_EQ(ErrorOf(context, source), static_cast<int32_t>(ErrorNumber::SubscriptOutOfRange));
  // The kind is still 7 here, so a signal without samples returns before the kind is looked at.
  source.Duration = 0;
  EXPECT_EQ(Noise(context, source).Length, 0);
  for (uint8_t kind = 1; kind <= 5; ++kind) {
    source.NoiseKind = kind;
    EXPECT_EQ(Noise(context, source).Length, 0) << int{kind};
  }
  // A negative width reaching past the scale.
  source = NoiseSource(2);
  source.NoiseWidth = -150;
  EXPECT_EQ(ErrorOf(context, source), static_cast<int32_t>(ErrorNumber::SubscriptOutOfRange));
}

TEST(NoiseWave, StopGivesTheEmptyWave) {
  for (const int stop_at : {1, 2, 3}) {
    RecordingContext context;
    int yields = 0;
    // True only at the chosen yield, so the count below fails if the make goes on to another one.
    context.Yield = [&] { context.StopMaking = ++yields == stop_at; };
    SoundSourceType source = NoiseSource(1);
    EXPECT_EQ(Noise(context, source).Length, 0) << stop_at;
    EXPECT_EQ(yields, stop_at);
  }
}

}  // namespace
