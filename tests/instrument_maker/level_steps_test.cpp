// The volume-and-pan envelope and the gain-and-trim step.
#include <gtest/gtest.h>

#include <vector>

#include "instrument_maker/gain_and_trim.h"
#include "instrument_maker/vol_pan.h"
#include "tests/instrument_maker/make_test_util.h"
#include "wave_core/wave_compact.h"

namespace {

// Columns are numbered from 1, so the filling starts there and element 0 is not set.
NumberedArray<VolPanColumnType> Columns(std::initializer_list<VolPanColumnType> columns) {
  NumberedArray<VolPanColumnType> list(static_cast<int64_t>(columns.size()));
  int64_t k = 1;
  for (const VolPanColumnType& column : columns) list[k++] = column;
  return list;
}

TEST(VolPan, LevelPercents) {
  struct Case {
    int32_t volume;
    int32_t percent;
  };
  // Volume 0 is 57 percent and not full level; that is reached near 20, at 102. At -50 the level
  // is exactly 0, and at 50 the sound is amplified more than four times.
  for (const Case c : {Case{.volume = -50, .percent = 0}, Case{.volume = -40, .percent = 10},
                       Case{.volume = -20, .percent = 31}, Case{.volume = 0, .percent = 57},
                       Case{.volume = 20, .percent = 102}, Case{.volume = 50, .percent = 421}}) {
    EXPECT_EQ(ColumnLevelPercent(c.volume), c.percent) << c.volume;
  }
}

TEST(VolPan, FlatEnvelopeScalesEverySampleAndAddsRuns) {
  RecordingContext context;
  const WaveType out = ApplyVolPan(context, MakeWave({1000, -2000, 3001, 10}), 0,
                                   Columns({{.Position = 1}, {.Position = 100}}));
  // Samples are rounded to the nearest: 3001 x 0.57 = 1710.57 becomes 1711, and 5.7 becomes 6.
  EXPECT_EQ(SamplesOf(out.Left), (std::vector<Sample>{570, -1140, 1711, 6}));
  EXPECT_FALSE(out.Compacted);
  // The wave is not compacted, yet it gets a run list: one run over the whole length, 1 to 4.
  EXPECT_EQ(out.LeftSegCount, 1);
  EXPECT_EQ(out.LeftSegs[1].SrcStart, 1);
  EXPECT_EQ(out.LeftSegs[1].SrcEnd, 4);
}

TEST(VolPan, DefaultEnvelopeIsScaledBackToFullScale) {
  RecordingContext context;
  const int32_t n = 1000;
  // Columns given out of order are sorted by position first.
  const WaveType out = ApplyVolPan(context, MakeWave(Constant(n, 32500)), 0,
                                   Columns({{.Position = 60, .Volume = 20},
                                            {.Position = 1, .Volume = -20},
                                            {.Position = 100, .Volume = -40},
                                            {.Position = 20, .Volume = 20}}));
  EXPECT_EQ(PeakOf(out.Left, n), 32767);
  // At volume 20 the level is 102 percent, so the raw peak is 33150, above 32767. The whole wave
  // is scaled down by this ratio, quiet parts included, and nothing is clipped.
  const double ratio = 32767.0 / (32500 * 1.02);
  EXPECT_NEAR(out.Left[1], 32500 * 0.31 * ratio, 1);
  // Sample 400 of 1000 lies at position 40, inside the loud stretch from 20 to 60.
  EXPECT_EQ(out.Left[400], 32767);
  EXPECT_NEAR(out.Left[n], 32500 * 0.10 * ratio, 1);
}

TEST(VolPan, PanLeftDoublesLeftAndSilencesRight) {
  RecordingContext context(16, 2);
  const WaveType out =
      ApplyVolPan(context, MakeWave(Constant(10, 1000), Constant(10, 1000)), 0,
                  Columns({{.Position = 1, .Pan = -10}, {.Position = 100, .Pan = -10}}));
  // The pan works on top of the volume: 1000 x 0.57 x 2 = 1140 on the left.
  EXPECT_EQ(SamplesOf(out.Left), Constant(10, 1140));
  EXPECT_EQ(SamplesOf(out.Right), Constant(10, 0));
}

TEST(VolPan, CompactedWaveKeepsItsRuns) {
  RecordingContext context;
  WaveType wave = MakeWave({0, 0, 0, 100, 100, 0, 0, 0, 0, 200, 200, 0});
  Wave_Compact(wave);
  // Copied before the call, so the comparison does not depend on what the call does to its input.
  const WaveType compacted = wave;
  const WaveType out =
      ApplyVolPan(context, wave, 0, Columns({{.Position = 1, .Volume = -50}, {.Position = 100}}));
  EXPECT_TRUE(out.Compacted);
  // The runs are carried over and not found anew from the scaled samples.
  EXPECT_EQ(out.LeftSegs, compacted.LeftSegs);
  EXPECT_EQ(out.LeftSegCount, compacted.LeftSegCount);
  // The same as the envelope over the whole wave, compacted afterwards.
  WaveType whole = ApplyVolPan(context, MakeWave({0, 0, 0, 100, 100, 0, 0, 0, 0, 200, 200, 0}), 0,
                               Columns({{.Position = 1, .Volume = -50}, {.Position = 100}}));
  Wave_Compact(whole);
  EXPECT_EQ(SamplesOf(out.Left), SamplesOf(whole.Left));
}

TEST(VolPan, OneColumnSilencesAndStepTakesLaterGain) {
  RecordingContext context;
  // A gain needs a pair of columns to run between. With a single one the result is silence,
  // although its volume of 0 would mean 57 percent.
  EXPECT_EQ(
      SamplesOf(ApplyVolPan(context, MakeWave({5, 6, 7}), 0, Columns({{.Position = 50}})).Left),
      (std::vector<Sample>{0, 0, 0}));
  // Two columns on one position: that position takes the later column's gain, no error.
  const WaveType out = ApplyVolPan(context, MakeWave(Constant(100, 1000)), 0,
                                   Columns({{.Position = 1},
                                            {.Position = 50},
                                            {.Position = 50, .Volume = -50},
                                            {.Position = 100, .Volume = -50}}));
  EXPECT_EQ(out.Left[1], 570);
  EXPECT_EQ(out.Left[50], 0);
  // With 100 samples, position and sample number agree. Sample 49 still has the full 570 and
  // sample 50 drops to 0, so there is no ramp between them.
  EXPECT_EQ(out.Left[49], CLng(1000 * 0.57));
}

TEST(VolPan, StopGivesTheEmptyWave) {
  RecordingContext context;
  // Raised before the call, so the envelope has to notice it and drop even this two-sample wave.
  context.StopMaking = true;
  EXPECT_EQ(ApplyVolPan(context, MakeWave({1, 2}), 0, Columns({{.Position = 1}, {.Position = 100}}))
                .Length,
            0);
}

TEST(GainAndTrim, TrimsTheLoudSourceAndFadesItsEnd) {
  RecordingContext context;
  std::vector<Sample> samples = Constant(100, 20000);
  samples[10] = 30000;
  samples[11] = -30000;
  const WaveType out = ApplyGainAndTrim(context, MakeWave(samples), 1.0, 80);
  // The limit is 80 percent of 32767, rounded to 26214. The peak of 30000 is cut to it, a factor
  // of 0.8738, reported as 87.
  EXPECT_EQ(context.SourceTrimPercent, 87);
  EXPECT_EQ(PeakOf(out.Left, 100), 26214);
  // The factor is divided in single precision to match the rounding of the result.
  EXPECT_EQ(out.Left[70], CInt(20000 * static_cast<double>(26214.0f / 30000.0f)));
  EXPECT_EQ(out.Left[100], 0);
  // The fade covers the last 30 samples. Sample 85 has 15 left to the end, so it keeps 15/30 of
  // its level.
  EXPECT_EQ(out.Left[85], CInt(out.Left[70] * 15 / 30.0));
}

TEST(GainAndTrim, QuietSourceOnlyFades) {
  RecordingContext context;
  // An old value from an earlier source must be replaced by 0, the report for no change at all.
  context.SourceTrimPercent = 55;
  const WaveType out = ApplyGainAndTrim(context, MakeWave(Constant(40, 20000)), 1.0, 80);
  EXPECT_EQ(context.SourceTrimPercent, 0);
  EXPECT_EQ(out.Left[9], 20000);
  EXPECT_EQ(out.Left[10], 20000);
  // Of 40 samples the first 10 are untouched. Sample 11 is the first to fade, with 29 samples
  // after it.
  EXPECT_EQ(out.Left[11], CInt(20000 * 29 / 30.0));
  EXPECT_EQ(out.Left[40], 0);
  // Thirty samples or fewer are not faded.
  EXPECT_EQ(SamplesOf(ApplyGainAndTrim(context, MakeWave(Constant(30, 1000)), 1.0, 80).Left),
            Constant(30, 1000));
}

TEST(GainAndTrim, GainAloneReportsHundredAndCompactedInputIsExpanded) {
  RecordingContext context(16, 2);
  WaveType wave = MakeWave({0, 0, 0, 400, 0, 0, 0}, {0, 0, 0, -400, 0, 0, 0});
  Wave_Compact(wave);
  const WaveType out = ApplyGainAndTrim(context, wave, 0.5, 80);
  // Three outcomes are kept apart: 0 for no change, below 100 for a trim, and 100 when the gain
  // changed the level without a trim.
  EXPECT_EQ(context.SourceTrimPercent, 100);
  EXPECT_FALSE(out.Compacted);
  EXPECT_EQ(SamplesOf(out.Left), (std::vector<Sample>{0, 0, 0, 200, 0, 0, 0}));
  EXPECT_EQ(SamplesOf(out.Right), (std::vector<Sample>{0, 0, 0, -200, 0, 0, 0}));
}

}  // namespace
