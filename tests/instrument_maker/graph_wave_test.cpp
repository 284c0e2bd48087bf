// The Graph generator.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument_maker/graph_wave.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/make_test_util.h"

namespace {

WaveType Graph(MakeContext& context, SoundSourceType& source, double level = 1.0,
               int32_t peak = 100) {
  return MakeGraphWave(context, source, level, 0, peak);
}

// Every height of the shape the same: a constant table of that amplitude.
GraphShapeType Flat(uint8_t height, int16_t time_point) {
  // Element 0 of Heights is a filler. In these tests height 1 gives positive samples and 199
  // negative ones, so an even mix of the two cancels to 0.
  GraphShapeType shape;
  shape.TimePoint = time_point;
  shape.Heights = NumberedArray<uint8_t>{0, height, height, height, height};
  return shape;
}

TEST(GraphWave, TableSteps) {
  // The points times the steps must reach the period: 4 x 184 = 736 covers 735, while 4 x 183 =
  // 732 falls short.
  EXPECT_EQ(GraphTableSteps(4, 735), 184);  // a 60 Hz period at 44100: TableLength 736
  EXPECT_EQ(GraphTableSteps(1000, 1000), 1);
  EXPECT_EQ(GraphTableSteps(1, 5000), 2001);  // the table stops growing past 2000 entries
  EXPECT_THROW(GraphTableSteps(0, 40), platform::AppError);
}

TEST(GraphWave, LengthIsTheDurationRoundedDown) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  // The extra 0.7 of a sample tells rounding down from rounding to the nearest, which would give
  // 1001.
  source.Duration = static_cast<float>(1000.7 / 44100);
  const WaveType wave = Graph(context, source);
  EXPECT_EQ(wave.Length, 1000);
  EXPECT_EQ(wave.Left.Upper(), 1000);
  EXPECT_EQ(wave.Right.Upper(), 0);
  EXPECT_EQ(wave.Left[0], 0);
}

TEST(GraphWave, WritesVolumeAndCurveStarts) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  // These start values differ from the expected ones, so the checks fail unless the generator
  // overwrites them in the caller's source.
  source.Volume = 0;
  source.PitchCurve[0] = 7;
  source.VolumeCurve[0] = 9;
  Graph(context, source);
  EXPECT_EQ(source.Volume, 100);
  EXPECT_EQ(source.PitchCurve[0], 83);
  EXPECT_EQ(source.VolumeCurve[0], 100);
}

TEST(GraphWave, TwoShapesCrossFadeHalfAndHalfAtPointHundred) {
  RecordingContext context;
  SoundSourceType source = GraphSource();
  source.GraphMorph = 1;
  source.GraphShapeTop = 2;
  // GraphShapeTop counts shapes from 1, so the first entry is a filler. The other two stand at
  // points 50 and 150, which puts the even mix midway, at 100.
  source.GraphShapes = {Flat(100, 0), Flat(1, 50), Flat(199, 150)};
  const WaveType wave = Graph(context, source);
  const int32_t n = wave.Length;
  ASSERT_EQ(n, 22050);
  int32_t half_and_half = 0;
  for (int32_t o = 1; o <= n; ++o) {
    const double point = 200.0 * o / n;
    if (point < 50) EXPECT_GT(wave.Left[o], 0) << o;
    if (point >= 150) EXPECT_LT(wave.Left[o], 0) << o;
    // The mix has to move in whole points, because a smooth fade would still be off the middle at
    // 99 and leave non-zero samples. With 22050 samples over 200 points this span holds 110 of
    // them, 10915 to 11024.
    if (point >= 99 && point < 100) {
      EXPECT_EQ(wave.Left[o], 0) << o;
      ++half_and_half;
    }
  }
  EXPECT_GT(half_and_half, 100);
}

TEST(GraphWave, NoShapeWithMorphIsSilence) {
  RecordingContext context;
  context.SourceTrimPercent = 9;
  SoundSourceType source = GraphSource();
  source.GraphMorph = 1;
  source.GraphShapeTop = 0;
  const WaveType wave = Graph(context, source);
  EXPECT_EQ(wave.Length, 22050);
  EXPECT_EQ(PeakOf(wave.Left, wave.Length), 0);
  EXPECT_EQ(context.SourceTrimPercent, 0);
}

TEST(GraphWave, RawPeakTwiceTheLimitIsTrimmedToHalf) {
  RecordingContext context(16, 2);
  SoundSourceType source = GraphSource();
  source.FrequencyRange = {100, 100};  // level factor 1
  source.GraphShapes[1] = Flat(1, 1);
  const WaveType wave = Graph(context, source, 2 * std::sqrt(2.0));
  EXPECT_EQ(context.SourceTrimPercent, 50);
  EXPECT_EQ(PeakOf(wave.Left, wave.Length), 32767);
  EXPECT_EQ(wave.Left, wave.Right);
}

TEST(GraphWave, RangeIsCappedAtTheSampleRate) {
  // Step 100 lies near 1118 Hz on the scale 60..22050, near 1300 Hz on 60..30000.
  RecordingContext context(16, 1, 22050);
  SoundSourceType source = GraphSource();
  source.FrequencyRange = {60, 30000};
  // Value 1 is the lowest step, so 101 lies 100 steps up, half of 200: 60 x sqrt(22050 / 60) is
  // about 1150 Hz. A range left at 30000 would give about 1342 Hz, far outside the tolerance.
  source.PitchCurve.fill(101);
  EXPECT_NEAR(RisingCrossingsPerSecond(Graph(context, source)), 60 * std::pow(22050 / 60.0, 0.5),
              10);
}

TEST(GraphWave, RefusalsAndMessages) {
  RecordingContext context;
  SoundSourceType unplaced = GraphSource();
  unplaced.GraphMorph = 1;
  unplaced.GraphShapeTop = 2;
  // Point 201 falls past the 200 points of the timeline. This refusal comes as a message with an
  // empty wave, while the cases below throw.
  unplaced.GraphShapes = {Flat(100, 0), Flat(1, 0), Flat(199, 201)};
  EXPECT_EQ(Graph(context, unplaced).Length, 0);
  EXPECT_EQ(context.Messages(), (std::vector<std::pair<std::string, std::string>>{
                                    {"Wave timing Invalid", "Making Sound source error"}}));

  struct Case {
    const char* what;
    void (*spoil)(SoundSourceType&);
    int32_t error;
  };
  for (const Case c : {
           Case{.what = "no drawn point",
          .spoil = [](SoundSourceType& s) { s.GraphPointTop = 0; },
          .error = 5},
           Case{.what = "pitch past the scale",
           .spoil = [](SoundSourceType& s) { s.PitchCurve[40] = 201; },
           .error = 9},
           Case{.what = "heights shorter than the point top",
           .spoil = [](SoundSourceType& s) { s.GraphPointTop = 5; },
           .error = 9},
       }) {
    SoundSourceType source = GraphSource();
    c.spoil(source);
    try {
      Graph(context, source);
      // ADD_FAILURE notes the failure and lets the remaining cases run, where FAIL would leave the
      // test.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const platform::AppError& error) {
      EXPECT_EQ(error.Number, c.error) << c.what;
    }
  }
}

}  // namespace
