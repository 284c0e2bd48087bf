// The synth generator: its pattern map and its cycles.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument_maker/curve_shape.h"
#include "instrument_maker/frequency_scale.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/synth_pattern_map.h"
#include "instrument_maker/synth_wave.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// Checks the synth generator at two levels: BuildPatternMap, which gives the parts and weights for
// time points 0 to 200, and MakeSynthWave, which draws cycles from them. FlatPart builds parts
// whose cycles are constant, so one sample from the middle of a cycle, read by CycleValue, tells
// which part and step drew it. SynthSource takes the mode first: 0 cross-fades between placed
// parts, 1 switches between them, and 2 runs through the parts in turn, one a cycle, without
// regard to their time points. Refused tables surface as AppError, while a stop or an unplaced
// pattern gives an empty wave.
WaveType Synth(MakeContext& context, SoundSourceType& source, int32_t side = 0,
               int32_t peak = 100) {
  return MakeSynthWave(context, source, 1.0, side, peak);
}

// A part of flat main shapes at the given heights percent, every weight 1, no inner layer.
SynthPartType FlatPart(int32_t time_point, int32_t level, std::vector<float> heights) {
  SynthPartType part = SynthPart(time_point, level);
  part.MainShapeCount = static_cast<int32_t>(heights.size());
  // The array runs from 0 to the count and shapes start at 1, hence the shift below. An empty list
  // leaves a part with a count of 0, which RefusedTables relies on.
  part.MainShapes = NumberedArray<CurveType>(part.MainShapeCount);
  for (std::size_t s = 0; s < heights.size(); ++s) part.MainShapes[s + 1] = FlatCurve(heights[s]);
  return part;
}

// The value of cycle k (from 0) of a wave of flat cycles of the given length.
int32_t CycleValue(const WaveType& wave, int32_t period, int32_t k) {
  // Samples are numbered from 1. With a period of 100, cycle 2 covers samples 201 to 300 and is
  // read at 250, well away from both edges.
  return wave.Left[k * period + period / 2];
}

TEST(SynthPatternMap, OnePartSoundsEverywhere) {
  RecordingContext context;
  TimePlan map;
  const SoundSourceType source = SynthSource(0, {FlatPart(120, 100, {50})});
  ASSERT_TRUE(BuildPatternMap(context, source, map));
  for (int k = 1; k <= 200; ++k) {
    ASSERT_EQ(map.FromShape[k], 1);
    ASSERT_EQ(map.ToShape[k], 1);
    ASSERT_EQ(map.FromWeight[k], 1);
    ASSERT_EQ(map.ToWeight[k], 0);
  }
  EXPECT_EQ(map.FromShape[0], 0);
}

TEST(SynthPatternMap, CrossFadesAndHardSwitches) {
  RecordingContext context;
  TimePlan map;
  SoundSourceType source =
      SynthSource(0, {FlatPart(50, 100, {50}), FlatPart(150, 100, {50}), FlatPart(150, 100, {50})});
  ASSERT_TRUE(BuildPatternMap(context, source, map));
  EXPECT_EQ(map.FromShape[1], 1);
  EXPECT_EQ(map.FromShape[50], 1);
  EXPECT_EQ(map.ToShape[100], 3);  // the later part on 150 owns it
  // Point 100 is 50 points from either end of the 100-point gap, so both weights are 0.5.
  EXPECT_FLOAT_EQ(map.FromWeight[100], 0.5f);
  EXPECT_FLOAT_EQ(map.ToWeight[100], 0.5f);
  EXPECT_EQ(map.FromShape[200], 3);
  for (int k = 0; k <= 200; ++k) ASSERT_NE(map.FromShape[k], 2) << k;

  // Mode 1 switches half way between the time points 50 and 150; point 100, equally far from both,
  // stays with the earlier part. The map is filled again over its old contents.
  source.SynthMode = 1;
  ASSERT_TRUE(BuildPatternMap(context, source, map));
  for (int k = 1; k <= 200; ++k) {
    ASSERT_EQ(map.FromShape[k], k <= 100 ? 1 : 3) << k;
    ASSERT_EQ(map.ToShape[k], map.FromShape[k]) << k;
    ASSERT_EQ(map.FromWeight[k], 1) << k;
  }
}

TEST(SynthPatternMap, IntroPartAtPointZero) {
  RecordingContext context;
  TimePlan map;
  const SoundSourceType source =
      SynthSource(0, {FlatPart(0, 100, {50}), FlatPart(10, 100, {50}), FlatPart(0, 100, {50})});
  ASSERT_TRUE(BuildPatternMap(context, source, map));
  EXPECT_EQ(map.FromShape[0], 3);
  // Parts on point 0 take no share in points 1 to 200, so part 2 on point 10 fills point 1 by
  // itself.
  EXPECT_EQ(map.FromShape[1], 2);
}

TEST(SynthPatternMap, NoPlacedPartGivesTheMessageAndAnAllZeroWave) {
  RecordingContext context;
  // Neither 0 nor 201 lies in 1 to 200, and a part on 0 counts as an intro but not as a placed
  // part.
  SoundSourceType source = SynthSource(0, {FlatPart(0, 100, {50}), FlatPart(201, 100, {50})});
  const WaveType wave = Synth(context, source);
  EXPECT_EQ(wave.Length, 0);
  EXPECT_EQ(wave.Bits, 0);
  EXPECT_EQ(wave.Channels, 0);
  EXPECT_EQ(wave.SampleRate, 0);
  EXPECT_TRUE(wave.Left.Empty());
  const auto messages = context.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, "Pattern Position Invalid");
  EXPECT_EQ(messages[0].second, "Making Sound source error");
}

TEST(SynthWave, CurveWeights) {
  CurveType ramp;
  ramp.PointTop = 1;
  ramp.Points = {PointType{.X = 0, .Angle = 0, .Height = 0}, {.X = 100, .Angle = 0, .Height = 90}};
  // One step: the middle of a three-column cycle.
  NumberedArray<int32_t> heights;
  BuildCurveShape(ramp, heights, 1000, 3);
  NumberedArray<double> w = CurveWeights(ramp, 1);
  EXPECT_EQ(w[1], heights[2] / 1000.0);
  EXPECT_EQ(w[0], w[1]);
  w = CurveWeights(ramp, 3);
  // Entry 0 holds the sum of the weights, and the last weight sits on the end of the ramp: 90 /
  // 100 = 0.9.
  EXPECT_DOUBLE_EQ(w[0], w[1] + w[2] + w[3]);
  EXPECT_DOUBLE_EQ(w[3], 0.9);
  w = CurveWeights(ramp, 0);
  EXPECT_EQ(w.Upper(), 0);
  EXPECT_EQ(w[0], 0);
}

TEST(SynthWave, SequenceOrderWithAndWithoutIntro) {
  const int32_t period = StandardBasePeriod();
  for (const uint8_t intro : {1, 0}) {
    RecordingContext context;
    // Levels of 10, 20 and 30 make a cycle's ratio to the first cycle equal its part number. With
    // the intro, part 1 sounds once and parts 2 and 3 repeat; without it, the three take turns.
    SoundSourceType source =
        SynthSource(2, {FlatPart(0, 10, {50}), FlatPart(0, 20, {50}), FlatPart(0, 30, {50})});
    source.SynthIntro = intro;
    const WaveType wave = Synth(context, source);
    const double first = CycleValue(wave, period, 0);
    std::vector<int32_t> parts;
    for (int32_t k = 0; k < 7; ++k) parts.push_back(CLng(CycleValue(wave, period, k) / first));
    const std::vector<int32_t> expected = intro ? std::vector<int32_t>{1, 2, 3, 2, 3, 2, 3}
                                                : std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1};
    EXPECT_EQ(parts, expected) << int{intro};
  }
}

TEST(SynthWave, OneStepCounterServesAllParts) {
  const int32_t period = StandardBasePeriod();
  RecordingContext context;
  // The counter goes up with the cycles and returns to 1 when it passes the step count of the part
  // in turn. At the third cycle it is 3, past the 2 steps of part 1, so it restarts and the fourth
  // cycle gets step 2 of part 2: 37 x 20 = 740. Taking the cycle number modulo the count of 3
  // would give step 1 and 370 instead.
  SoundSourceType source =
      SynthSource(2, {FlatPart(0, 100, {10, 20}), FlatPart(0, 37, {10, 20, 30})});
  const WaveType wave = Synth(context, source);
  // (part 1, step 1), (part 2, step 2), (part 1, step 1), (part 2, step 2)
  const double unit = CycleValue(wave, period, 0) / 1000.0;
  const double expected[] = {1000, 740, 1000, 740, 1000};
  for (int32_t k = 0; k < 5; ++k)
    EXPECT_NEAR(CycleValue(wave, period, k) / unit, expected[k], 2) << k;
}

TEST(SynthWave, HalfWayPointTakesHalfOfEachShape) {
  RecordingContext context;
  SoundSourceType source = SynthSource(0, {FlatPart(50, 100, {60}), FlatPart(150, 100, {-20})});
  const WaveType wave = Synth(context, source);
  std::array<int32_t, 2> range{60, 7500};
  double multiplier = 1;
  const double level = 32767 * BuildFrequencyScale(range, multiplier).Level(83) / 19660;
  // Rounding follows the generator's order: the shape first, then the level. The shape values are
  // 11796 for the pure part and 5898 - 1966 = 3932 for the blend, whose halves are rounded one by
  // one. Rounding once at the end could miss the exact samples compared below.
  const int32_t pure = CLng(CLng(19660 * 0.6) * level);
  const int32_t half = CLng((CLng(9830 * 0.6) + CLng(9830 * -0.2)) * level);
  EXPECT_EQ(wave.Left[1], pure);
  int32_t halves = 0;
  for (int32_t i = 1; i <= wave.Length; ++i) halves += wave.Left[i] == half;
  // A cycle keeps the weights it started with, so the half-way value must fill at least one whole
  // period.
  EXPECT_GE(halves, StandardBasePeriod());
}

TEST(SynthWave, InnerLayerFillsItsSpan) {
  RecordingContext context;
  SynthPartType part = FlatPart(1, 100, {20});
  part.InnerStartPercent = 50;
  part.InnerEndPercent = 100;
  part.InnerCount = 2;
  part.InnerLevel = 100;
  part.InnerShapes = NumberedArray<CurveType>{CurveType{}, FlatCurve(10), FlatCurve(30)};
  part.InnerCycle = 1;
  SoundSourceType source = SynthSource(0, {part});
  const WaveType wave = Synth(context, source);
  const int32_t period = StandardBasePeriod();
  const int32_t main = wave.Left[2];
  // Samples of the first cycle: the main layer, then the two segments added on top.
  EXPECT_EQ(wave.Left[period / 2 - 1], main);
  EXPECT_GT(wave.Left[period / 2 + 5], main);
  EXPECT_GT(wave.Left[period - 2], wave.Left[period / 2 + 5]);
  // Without inner segments the cycle is the main layer alone.
  source.SynthParts[1].InnerCount = 0;
  const WaveType plain = Synth(context, source);
  EXPECT_EQ(plain.Left[period - 2], main);
}

TEST(SynthWave, CyclesOfTheBasePeriodAndNeverShorterThanTotal) {
  RecordingContext context;
  SoundSourceType source = StandardInstrument("synth-seq").SoundSources[1];
  const WaveType wave = Synth(context, source);
  const int32_t period = StandardBasePeriod();
  const int32_t total = 22050;
  // Rounded up to whole cycles: a period of 400 would give 56 x 400 = 22400 samples for a total of
  // 22050.
  EXPECT_EQ(wave.Length, (total + period - 1) / period * period);
  EXPECT_NEAR(RisingCrossingsPerSecond(wave), 44100.0 / period, 44100.0 / period / 100);
}

TEST(SynthWave, PeakTrimAndSides) {
  RecordingContext context;
  SoundSourceType source = SynthSource(0, {FlatPart(1, 100, {50})});
  const WaveType quiet = Synth(context, source);
  EXPECT_EQ(context.SourceTrimPercent, 0);
  const int32_t peak = PeakOf(quiet.Left, quiet.Length);
  const WaveType side = Synth(context, source, 10);
  EXPECT_TRUE(side.Left == quiet.Left);            // one channel ignores the side
  const int32_t percent = 100 * peak / 2 / 32767;  // a limit at about half the peak
  const WaveType loud = Synth(context, source, 0, percent);
  const int32_t limit = CLng(32767 * percent / 100.0);
  // With a peak of 20000, percent is 30, the limit 9830 and the trim 49; the integer division
  // above is why the next check allows 3 either way.
  EXPECT_EQ(context.SourceTrimPercent, CLng(static_cast<double>(limit) / peak * 100));
  EXPECT_NEAR(context.SourceTrimPercent, 50, 3);
  EXPECT_EQ(PeakOf(loud.Left, loud.Length), limit);
}

TEST(SynthWave, UnknownModeIsSilence) {
  RecordingContext context(16, 2);
  SoundSourceType source = SynthSource(5, {FlatPart(1, 100, {50})});
  const WaveType wave = Synth(context, source);
  EXPECT_EQ(wave.Length, 22050);
  EXPECT_EQ(PeakOf(wave.Left, wave.Length), 0);
  EXPECT_EQ(wave.Right.Upper(), 22050);
}

TEST(SynthWave, RefusedTables) {
  struct Case {
    const char* What;
    SoundSourceType Source;
    ErrorNumber Error;
  };
  SoundSourceType intro = SynthSource(0, {FlatPart(10, 100, {50}), FlatPart(20, 100, {50})});
  intro.SynthIntro = 1;
  SynthPartType no_length = FlatPart(1, 100, {50});
  // One inner segment with a length curve of 0 leaves a weight sum of 0 to divide the span by.
  no_length.InnerCount = 1;
  no_length.InnerShapes = NumberedArray<CurveType>(1);
  no_length.InnerLengthCurve = FlatCurve(0);
  SynthPartType backwards = FlatPart(1, 100, {50});
  backwards.MainPeriodCurve = FlatCurve(-100);
  const Case cases[] = {
      {.What = "intro without a part on point 0",
       .Source = intro,
       .Error = ErrorNumber::SubscriptOutOfRange},
      {.What = "no parts", .Source = SynthSource(2, {}), .Error = ErrorNumber::SubscriptOutOfRange},
      {.What = "no shapes",
       .Source = SynthSource(0, {FlatPart(1, 100, {})}),
       .Error = ErrorNumber::SubscriptOutOfRange},
      {.What = "length weights adding up to 0",
       .Source = SynthSource(0, {no_length}),
       .Error = ErrorNumber::DivisionByZero},
      {.What = "a negative period",
       .Source = SynthSource(0, {backwards}),
       .Error = ErrorNumber::SubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    RecordingContext context;
    SoundSourceType source = c.Source;
    try {
      Synth(context, source);
      ADD_FAILURE() << c.What << ": no error";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, static_cast<int32_t>(c.Error)) << c.What;
    }
  }
}

TEST(SynthWave, ZeroPeriodWeightStillEnds) {
  RecordingContext context;
  SynthPartType part = FlatPart(1, 100, {50});
  part.MainPeriodCurve = FlatCurve(0);
  SoundSourceType source = SynthSource(0, {part});
  // 0.01f is slightly below 0.01, so the product is just under 441 and rounds down to 440. A cycle
  // of no samples would leave the loop without an end.
  source.Duration = 0.01f;
  // Cycles of one sample each, up to the duration.
  EXPECT_EQ(Synth(context, source).Length,
            std::floor(static_cast<double>(source.Duration) * 44100));
}

TEST(SynthWave, StopAtEachYieldGivesTheEmptyWave) {
  for (const int stop_at : {1, 2, 3}) {
    RecordingContext context;
    int yields = 0;
    context.Yield = [&] { context.StopMaking = ++yields == stop_at; };
    SoundSourceType source = StandardInstrument("synth-pattern").SoundSources[1];
    const WaveType wave = Synth(context, source);
    EXPECT_EQ(wave.Length, 0) << stop_at;
    // A stopped wave keeps its format, in contrast to the wave of an unplaced pattern, whose bits
    // are 0.
    EXPECT_EQ(wave.Bits, 16) << stop_at;
    EXPECT_EQ(yields, stop_at);
  }
}

TEST(SynthWave, WithoutMorphingPartOneSoundsAlone) {
  RecordingContext context;
  SoundSourceType two = SynthSource(0, {FlatPart(150, 100, {50}), FlatPart(50, 100, {-50})});
  SoundSourceType one = SynthSource(0, {FlatPart(150, 100, {50})});
  // Part 2 has the opposite sign, so the positive middle sample below can come from part 1 alone.
  two.SynthMorph = 0;
  const WaveType a = MakeSoundSource(context, two, 100, 100, 1.0, 0, 80, false);
  EXPECT_EQ(two.SynthPartCount, 2);
  const WaveType b = MakeSoundSource(context, one, 100, 100, 1.0, 0, 80, false);
  EXPECT_TRUE(a.Left == b.Left);
  EXPECT_GT(a.Left[a.Length / 2], 0);
}

TEST(SynthWave, ZeroDurationDrawsOneCycle) {
  RecordingContext context;
  SoundSourceType source = SynthSource(2, {SynthPart(0, 100)});
  // A duration of 0 does not give an empty wave: the sequence draws its first cycle whole.
  source.Duration = 0;
  EXPECT_EQ(Synth(context, source).Length, StandardBasePeriod());
}

}  // namespace
