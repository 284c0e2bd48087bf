// The shaped-sine generator.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument_maker/frequency_scale.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/shaped_sine_wave.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// Checks the shaped-sine generator by exact sample values, by the pitch and peak of a finished
// wave, and by what comes back when a source cannot sound. ShapedSine calls MakeShapedSineWave
// directly, while the tests on weights and on morphing go through MakeSoundSource to show what its
// callers get. A range with equal ends fixes the pitch at 100 Hz, so LevelAt100Hz gives the
// amplitude that expected samples are multiplied by. Level gives shapes that are constant over the
// cycle, which leaves the blend between shapes as the thing that varies.
WaveType ShapedSine(MakeContext& context, SoundSourceType& source, int32_t peak = 100) {
  return MakeShapedSineWave(context, source, 1.0, 0, peak);
}

// A shape held at one height over the whole cycle.
CurveType Level(float height, int32_t time_point) {
  CurveType shape;
  // PointTop is the index of the last point, so 1 stands for two points.
  shape.PointTop = 1;
  shape.Points = {PointType{.X = 0, .Angle = 0, .Height = height},
                  {.X = 100, .Angle = 0, .Height = height}};
  shape.TimePoint = time_point;
  shape.ShapeWeight = 1;
  return shape;
}

// The level factor of every step of a 100 Hz scale.
float LevelAt100Hz() {
  std::array<int32_t, 2> range{100, 100};
  double multiplier = 1;
  return static_cast<float>(BuildFrequencyScale(range, multiplier).Level(83));
}

TEST(ShapedSineWave, PureSineReachesTheLimitTimesTheLevel) {
  for (const int32_t peak_percent : {100, 50}) {
    RecordingContext context;
    SoundSourceType source = ShapedSineSource();
    source.FrequencyRange = {100, 100};
    const WaveType wave = ShapedSine(context, source, peak_percent);
    ASSERT_EQ(wave.Length, 22050);
    // At 50 percent this is 16383.5 rounded to 16384. A period has 441 samples, so the crest can
    // fall between two of them; the tolerance of 1 covers that and the rounding.
    const int32_t limit = CLng(32767 * peak_percent / 100.0);
    EXPECT_NEAR(PeakOf(wave.Left, wave.Length), limit * LevelAt100Hz(), 1.0) << peak_percent;
    EXPECT_EQ(context.SourceTrimPercent, 0);
    EXPECT_NEAR(RisingCrossingsPerSecond(wave), 100, 2);
  }
}

TEST(ShapedSineWave, AnglesAreLiftedByWholeTurns) {
  CurveType shape;
  shape.PointTop = 2;
  // The last angle, 0.5, is below the 6.0 before it, so one turn is added: 0.5 + 6.2832 = 6.7832.
  // Without the lift the phase would run backwards from column 50 to column 100.
  shape.Points = {PointType{.X = 0, .Angle = 0, .Height = 0},
                  {.X = 50, .Angle = 6.0f, .Height = 50},
                  {.X = 100, .Angle = 0.5f, .Height = 0}};
  const SineColumns columns = ShapeColumns(shape);
  EXPECT_EQ(columns[0].Angle, 0);
  EXPECT_FLOAT_EQ(columns[25].Angle, 3.0f);
  EXPECT_EQ(columns[50].Angle, 6.0f);
  EXPECT_NEAR(columns[100].Angle, 6.7832, 0.0001);
  EXPECT_EQ(columns[50].Height, 50);

  shape.Points[2].X = 101;  // past the last column
  EXPECT_THROW(ShapeColumns(shape), AppError);
}

TEST(ShapedSineWave, TwoShapesFollowTheTimePositionPlusOne) {
  RecordingContext context;
  SoundSourceType source = ShapedSineSource();
  source.FrequencyRange = {100, 100};
  source.SineShapeCount = 2;
  source.SineShapes = {CurveType{}, Level(100, 50), Level(-100, 150)};
  const WaveType wave = ShapedSine(context, source);
  const int32_t n = wave.Length;
  ASSERT_EQ(n, 22050);
  const float amplitude = LevelAt100Hz();
  // Position 101: 0.49 of the first shape, 0.51 of the second.
  const float to = 51 / 100.0f;
  // The middle sample is at time point 100, plus one is 101, which is 51 of the 100 points from 50
  // to 150. The result is (0.49 - 0.51) x 32767, about -655, before the level.
  const float from = 1 - to;
  EXPECT_EQ(wave.Left[n / 2], CLng((from * 32767.0 - to * 32767.0) * amplitude));
  EXPECT_EQ(wave.Left[1], CLng(32767 * amplitude));
  // The last 1/200 holds point 200: the second shape alone.
  for (int32_t i = n - n / 200; i <= n; ++i) ASSERT_EQ(wave.Left[i], CLng(-32767 * amplitude)) << i;
}

TEST(ShapedSineWave, ConstantScaleHoldsThePitchWhateverTheCurve) {
  RecordingContext context;
  SoundSourceType level_curve = ShapedSineSource();
  level_curve.FrequencyRange = {100, 100};
  SoundSourceType ramp = level_curve;
  // With both ends of the range at 100 Hz, curve values from 0 to 200 must lead to the same
  // frequency.
  for (int k = 0; k <= 200; ++k) ramp.PitchCurve[k] = static_cast<uint8_t>(k);
  const WaveType a = ShapedSine(context, level_curve);
  const WaveType b = ShapedSine(context, ramp);
  EXPECT_TRUE(a.Left == b.Left);
}

TEST(ShapedSineWave, EmptyAndRefusedSources) {
  {  // less than one sample
    RecordingContext context;
    SoundSourceType source = ShapedSineSource();
    // Half a sample rounds down to none, which is a plain empty result and no error.
    source.Duration = 0.5f / 44100;
    EXPECT_EQ(ShapedSine(context, source).Length, 0);
    EXPECT_TRUE(context.Messages().empty());
  }
  {  // no shape
    RecordingContext context;
    SoundSourceType source = ShapedSineSource();
    source.SineShapeCount = 0;
    const WaveType wave = ShapedSine(context, source);
    EXPECT_EQ(wave.Length, 0);
    EXPECT_TRUE(context.Events.empty());
  }
  {  // a single shape must be placed too
    RecordingContext context;
    SoundSourceType source = ShapedSineSource();
    source.SineShapes[1].TimePoint = 0;
    EXPECT_EQ(ShapedSine(context, source).Length, 0);
    const auto messages = context.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Wave timing Invalid");
    EXPECT_EQ(messages[0].second, "Making Sound source error");
  }
  {  // weights adding up to 0 reach the dispatcher's caller
    RecordingContext context;
    SoundSourceType source = ShapedSineSource();
    source.SineShapes[1].ShapeWeight = 0;
    try {
      // The error has to pass through MakeSoundSource with its number intact and is not turned
      // into a message on the way.
      MakeSoundSource(context, source, 100, 100, 1.0, 0, 80, false);
      FAIL() << "no error";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, static_cast<int32_t>(ErrorNumber::DivisionByZero));
    }
  }
}

TEST(ShapedSineWave, StopGivesTheEmptyWave) {
  RecordingContext context;
  int yields = 0;
  // The first yield leaves the flag false and the second sets it. A final count of 2 shows that
  // the generator gave up without yielding again.
  context.Yield = [&] { context.StopMaking = ++yields == 2; };
  SoundSourceType source = ShapedSineSource();
  EXPECT_EQ(ShapedSine(context, source).Length, 0);
  EXPECT_EQ(yields, 2);
}

TEST(ShapedSineWave, WithoutMorphingOnlyTheFirstShapeSounds) {
  RecordingContext context;
  SoundSourceType two = ShapedSineSource();
  two.SineShapeCount = 2;
  two.SineShapes = {CurveType{}, Level(100, 50), Level(-100, 150)};
  SoundSourceType one = two;
  one.SineShapeCount = 1;
  const WaveType a = MakeSoundSource(context, two, 100, 100, 1.0, 0, 80, false);
  // The caller's source must still hold both shapes after a call that sounded one.
  EXPECT_EQ(two.SineShapeCount, 2);
  const WaveType b = MakeSoundSource(context, one, 100, 100, 1.0, 0, 80, false);
  EXPECT_TRUE(a.Left == b.Left);
  // Rules out two silent waves comparing as equal.
  EXPECT_GT(PeakOf(a.Left, a.Length), 0);
}

}  // namespace
