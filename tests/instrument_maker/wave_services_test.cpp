// The common wave services: frequency scale, curve shapes, curve resizing, the empty wave.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "instrument_maker/curve_shape.h"
#include "instrument_maker/frequency_scale.h"
#include "instrument_maker/resize_curve.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

// Checks the wave services on small inputs with exact results. The frequency scale tests rely on
// BuildFrequencyScale writing its corrections back through its two arguments, so they read the
// range and multiplier after the call. The curve tests build points with Curve, and the shape and
// resize functions then fill an array passed by reference, which one test uses for several calls
// in turn. NumberedArray(n) has the upper bound n, so an array of bound 0 still holds one element.
TEST(FrequencyScale, DefaultRangeStepsAndCorrections) {
  std::array<int32_t, 2> range{0, 0};
  double multiplier = 1;
  const FrequencyScale scale = BuildFrequencyScale(range, multiplier);
  EXPECT_EQ(range, (std::array<int32_t, 2>{60, 7500}));
  struct Case {
    int step;
    int32_t hertz;
  };
  // These values fit 60 * 125^((step - 1) / 200), where 125 is 7500 / 60: step 100 gives 654.8 and
  // step 199 gives 7146.5. Step 200 is the top of the range itself, where the formula would give
  // about 7321.
  for (const Case c :
       {Case{.step = 0, .hertz = 60}, Case{.step = 1, .hertz = 60}, Case{.step = 100, .hertz = 655},
        Case{.step = 199, .hertz = 7146}, Case{.step = 200, .hertz = 7500}}) {
    EXPECT_EQ(scale.Step(c.step), c.hertz) << "step " << c.step;
  }
  EXPECT_EQ(scale.Level(0), 0);
  // Steps run from 0 to 200, and a step outside them throws for Step and Level alike.
  EXPECT_THROW(scale.Step(201), platform::AppError);
  EXPECT_THROW(scale.Level(-1), platform::AppError);
}

TEST(FrequencyScale, ExchangedRangeAndMultipliers) {
  std::array<int32_t, 2> range{7500, 60};
  double multiplier = 1;
  BuildFrequencyScale(range, multiplier);
  EXPECT_EQ(range, (std::array<int32_t, 2>{60, 7500}));
  struct Case {
    double given;
    double corrected;
  };
  // A multiplier above 1 has 1 added (1.5 becomes 2.5), and one below 1 is raised to 1.
  for (const Case c : {Case{.given = 1.5, .corrected = 2.5}, Case{.given = 3, .corrected = 4},
                       Case{.given = 0.7, .corrected = 1}}) {
    // The call writes to its argument, so it gets a copy and the case keeps the given value for
    // the failure text.
    double m = c.given;
    BuildFrequencyScale(range, m);
    EXPECT_DOUBLE_EQ(m, c.corrected) << c.given;
  }
  // The level factor is 1 at 100 Hz with multiplier 1 and falls to about 0.1 at 7500 Hz.
  std::array<int32_t, 2> flat{100, 100};
  multiplier = 1;
  EXPECT_NEAR(BuildFrequencyScale(flat, multiplier).Level(5), 1.0, 1e-4);
  EXPECT_NEAR(BuildFrequencyScale(range, multiplier).Level(200), 0.1, 0.01);
}

CurveType Curve(std::initializer_list<PointType> points) {
  CurveType curve;
  curve.Points = NumberedArray<PointType>(points);
  // PointTop is the highest index, not the count: three points are numbered 0 to 2.
  curve.PointTop = static_cast<int32_t>(points.size()) - 1;
  return curve;
}

// X is a percentage of the columns and Height a percentage of the amplitude, so height 100 at
// amplitude 1000 gives 1000. Between two points the angle moves evenly and its sine shapes the
// height: column 25 lies at pi / 4, and 1000 * sin(pi / 4) is 707.
TEST(CurveShape, HalfSineStraightLineAndRefusals) {
  constexpr float pi = std::numbers::pi_v<float>;
  NumberedArray<int32_t> heights;
  BuildCurveShape(Curve({{.X = 0, .Angle = 0, .Height = 0},
                         {.X = 50, .Angle = pi / 2, .Height = 100},
                         {.X = 100, .Angle = pi, .Height = 0}}),
                  heights, 1000, 100);
  ASSERT_EQ(heights.Upper(), 100);
  EXPECT_EQ(heights[0], 0);
  EXPECT_EQ(heights[25], 707);
  EXPECT_EQ(heights[50], 1000);
  EXPECT_EQ(heights[100], 0);

  // Equal sines of the two angles: a straight line between the heights.
  BuildCurveShape(
      Curve({{.X = 0, .Angle = 0, .Height = 0}, {.X = 100, .Angle = pi, .Height = 100}}), heights,
      1000, 100);
  EXPECT_EQ(heights[50], 500);
  EXPECT_EQ(heights[100], 1000);

  // Nothing to draw: zeros over the columns.
  BuildCurveShape(Curve({{.X = 0}, {.X = 100, .Height = 100}}), heights, 0, 10);
  EXPECT_EQ(heights, NumberedArray<int32_t>(10));
  // Fewer points than PointTop, or a column past the row: the one element 0.
  CurveType short_curve = Curve({{.X = 0}, {.X = 100, .Height = 100}});
  short_curve.PointTop = 3;
  BuildCurveShape(short_curve, heights, 1000, 100);
  EXPECT_EQ(heights, NumberedArray<int32_t>(0));
  BuildCurveShape(Curve({{.X = 0}, {.X = 150, .Height = 100}}), heights, 1000, 100);
  EXPECT_EQ(heights, NumberedArray<int32_t>(0));
}

TEST(CurveShape, HeightsHeldToTheAmplitude) {
  NumberedArray<int32_t> heights;
  // Heights of 500 and -500 percent would reach 500 and -500 at amplitude 100, so both ends are
  // cut to the amplitude. X = 100 lands on column 20, the last one here.
  BuildCurveShape(Curve({{.X = 0, .Height = 500}, {.X = 100, .Angle = 1, .Height = -500}}), heights,
                  100, 20);
  for (int32_t c = 0; c <= 20; ++c) EXPECT_LE(std::abs(heights[c]), 100) << c;
  EXPECT_EQ(heights[0], 100);
  EXPECT_EQ(heights[20], -100);
}

TEST(ResizeCurve, ShrinkStretchAndOnePoint) {
  NumberedArray<int32_t> dest;
  // Element 0 is carried over as it is, and the points start at 1. Shrinking four points to two
  // averages pairs: (10 + 20) / 2 = 15 and (30 + 40) / 2 = 35.
  ResizeCurve(NumberedArray<int32_t>{7, 10, 20, 30, 40}, dest, 2);
  EXPECT_EQ(dest, (NumberedArray<int32_t>{7, 15, 35}));
  // Stretching keeps both end points and fills in evenly between them: five points make four gaps
  // of 25.
  ResizeCurve(NumberedArray<int32_t>{7, 0, 100}, dest, 5);
  EXPECT_EQ(dest, (NumberedArray<int32_t>{7, 0, 25, 50, 75, 100}));
  ResizeCurve(NumberedArray<int32_t>{7, 0, 100}, dest, 2);
  EXPECT_EQ(dest, (NumberedArray<int32_t>{7, 0, 100}));
  // One point cannot be stretched: the copy as far as filled.
  ResizeCurve(NumberedArray<int32_t>{7, 9}, dest, 3);
  EXPECT_EQ(dest, (NumberedArray<int32_t>{7, 9, 0, 0}));
}

TEST(NewEmptyWave, TakesTheOutputFormat) {
  // EmptyWave takes no arguments, so the context with the output format has to exist before the
  // call.
  RecordingContext context(8, 2, 22050);
  const WaveType wave = EmptyWave();
  EXPECT_EQ(wave.Bits, 8);
  EXPECT_EQ(wave.Channels, 2);
  EXPECT_EQ(wave.SampleRate, 22050);
  EXPECT_EQ(wave.Length, 0);
  EXPECT_EQ(wave.Left, SampleArray(0));
  EXPECT_EQ(wave.Right, SampleArray(0));
  EXPECT_FALSE(wave.Compacted);
}

}  // namespace
