// The volume-and-pan envelope: gains from columns, lines between them, one common scale.
#include "composer/engine/effect_volpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "composer/engine/effect_default.h"
#include "composer/engine/output_format.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"

using namespace songloom;

namespace {

// Takes the columns in the order given, without sorting or checking them, so tests can build
// shuffled, empty or out-of-range envelopes. An empty list gives a column count of 0.
VolPanEffectType Envelope(const std::vector<VolPanColumnType>& columns) {
  VolPanEffectType effect;
  effect.ColumnCount = static_cast<int32_t>(columns.size());
  effect.Columns.Redim(effect.ColumnCount);
  // The vector counts from 0 and the columns from 1, so the spare element 0 keeps its default.
  for (std::size_t i = 0; i < columns.size(); ++i) effect.Columns[i + 1] = columns[i];
  return effect;
}

VolPanEffectType DefaultEnvelope() {
  VolPanEffectType effect;
  Effect_DefaultVolPan(effect);
  return effect;
}

TEST(VolPanGain, VolumeStepsGiveTheTabledPercentages) {
  struct Case {
    int32_t Step;
    int32_t Percent;
  };
  // Volume 0 is not unity gain: it gives 57 percent, and the level is roughly kept at step 20 with
  // 102 percent. Step -50 is silence, and one step below it the answer is -1, which differs from a
  // silent 0.
  for (const Case& c : {Case{.Step = -51, .Percent = -1}, Case{.Step = -50, .Percent = 0},
                        Case{.Step = -40, .Percent = 10}, Case{.Step = -30, .Percent = 21},
                        Case{.Step = -20, .Percent = 31}, Case{.Step = -10, .Percent = 43},
                        Case{.Step = 0, .Percent = 57}, Case{.Step = 10, .Percent = 75},
                        Case{.Step = 20, .Percent = 102}, Case{.Step = 30, .Percent = 149},
                        Case{.Step = 40, .Percent = 239}, Case{.Step = 50, .Percent = 421}}) {
    EXPECT_EQ(VolPan_GainPercent(c.Step), c.Percent) << "step " << c.Step;
  }
}

TEST(EffectVolPan, DefaultEnvelopeRunsInStraightLinesBetweenItsColumns) {
  const WaveType result =
      Effect_VolPan(MakeWave(std::vector<Sample>(1000, 1000)), DefaultEnvelope());
  ASSERT_EQ(result.Length, 1000);
  EXPECT_EQ(result.Channels, 1);
  EXPECT_EQ(result.Right.Upper(), 0);
  // Element 0 is the spare one in front of the first sample, so the gain must not reach it.
  EXPECT_EQ(result.Left[0], 0);
  // Gains 31 %, 102 %, 102 %, 10 % at samples 1, 200, 600 and 1000.
  EXPECT_EQ(result.Left[1], 310);
  EXPECT_EQ(result.Left[200], 1020);
  EXPECT_EQ(result.Left[400], 1020);
  EXPECT_EQ(result.Left[600], 1020);
  EXPECT_EQ(result.Left[1000], 100);
  // Along the first segment: 0.31 + 0.71 x (j - 1) / 199.
  EXPECT_EQ(result.Left[100], 663);
  // Sample 101 comes to 1000 x (0.31 + 0.71 x 100 / 199) = 666.8, so 667 shows that results are
  // rounded and not cut off.
  EXPECT_EQ(result.Left[101], 667);
  // The exact checks cover a few samples; these two loops cover the whole rise and the whole fall,
  // where a jump at a column or a line in the wrong direction would show.
  for (int i = 2; i <= 200; ++i) EXPECT_GE(result.Left[i], result.Left[i - 1]);
  for (int i = 601; i <= 1000; ++i) EXPECT_LE(result.Left[i], result.Left[i - 1]);
}

TEST(EffectVolPan, ColumnsOutOfOrderGiveTheSameResult) {
  const WaveType input = MakeWave({100, -200, 300, -400, 500, -600, 700, -800, 900, -1000});
  const VolPanEffectType in_order = Envelope({{.Position = 1, .Volume = 0, .Pan = 0},
                                              {.Position = 50, .Volume = 30, .Pan = 0},
                                              {.Position = 100, .Volume = -10, .Pan = 0}});
  const VolPanEffectType shuffled = Envelope({{.Position = 100, .Volume = -10, .Pan = 0},
                                              {.Position = 1, .Volume = 0, .Pan = 0},
                                              {.Position = 50, .Volume = 30, .Pan = 0}});
  // The lines follow the positions, not the places in the list. Taken as listed, the shuffled
  // columns would begin with a line running backwards from 100 to 1.
  EXPECT_EQ(Effect_VolPan(input, shuffled), Effect_VolPan(input, in_order));
}

TEST(EffectVolPan, OneColumnSilencesAndNoColumnsOrSamplesGiveAnEmptyWave) {
  // An empty result takes its format from these output settings and not from its input: below, a
  // stereo input without columns gives a mono 8-bit wave. They are therefore set before the first
  // call.
  OutBits = 8;
  OutChannels = 1;
  OutSampleRate = 22050;
  const WaveType input = MakeWave({5, 6, 7}, {8, 9, 10});
  // A line needs two columns. With one there is no segment to fill, so the samples stay 0 while
  // length and channel count still follow the input.
  const WaveType silent = Effect_VolPan(input, Envelope({{.Position = 50, .Volume = 20}}));
  EXPECT_EQ(silent.Length, 3);
  EXPECT_EQ(silent.Channels, 2);
  EXPECT_EQ(SamplesOf(silent.Left), (std::vector<Sample>{0, 0, 0}));
  EXPECT_EQ(SamplesOf(silent.Right), (std::vector<Sample>{0, 0, 0}));

  for (const WaveType& empty :
       {Effect_VolPan(input, Envelope({})), Effect_VolPan(MakeWave({}), DefaultEnvelope())}) {
    EXPECT_EQ(empty.Length, 0);
    EXPECT_EQ(empty.Bits, 8);
    EXPECT_EQ(empty.Channels, 1);
    EXPECT_EQ(empty.SampleRate, 22050);
  }
}

TEST(EffectVolPan, APannedColumnMakesAMonoWaveStereo) {
  OutChannels = 1;  // the envelope decides by its columns, not by the output format
  const WaveType input = MakeWave(std::vector<Sample>(100, 1000));
  EXPECT_EQ(Effect_VolPan(input, DefaultEnvelope()).Channels, 1);
  VolPanEffectType panned = DefaultEnvelope();
  // One column with a pan is enough to make the result stereo. The single input channel then feeds
  // both sides, each with its own gain.
  panned.Columns[2].Pan = 1;
  const WaveType result = Effect_VolPan(input, panned);
  EXPECT_EQ(result.Channels, 2);
  // At column 2 (sample 20): 102 % x 0.9 left, 102 % x 1.1 right.
  EXPECT_EQ(result.Left[20], 918);
  EXPECT_EQ(result.Right[20], 1122);
}

TEST(EffectVolPan, FullLeftDoublesLeftSilencesRightAndScalesDownAsAWhole) {
  const WaveType input = MakeWave(std::vector<Sample>(100, 20000), std::vector<Sample>(100, 20000));
  // A pan of -10 doubles the left gain and makes the right one 0, so volume step 20 with its 102
  // percent becomes 2.04 on the left.
  const WaveType result =
      Effect_VolPan(input, Envelope({{.Position = 1, .Volume = 20, .Pan = -10},
                                     {.Position = 100, .Volume = 0, .Pan = -10}}));
  // 20000 x 2.04 = 40800 is the peak; everything is scaled by 32767 / 40800.
  EXPECT_EQ(result.Left[1], 32767);
  // Volume 0 is 57 percent, doubled to 1.14, which gives 22800. That would fit by itself, yet it
  // is scaled by the same factor as the peak and ends at 18311, so the envelope keeps its shape.
  EXPECT_EQ(result.Left[100], static_cast<Sample>(std::nearbyint(22800 * 32767.0 / 40800)));
  EXPECT_EQ(SamplesOf(result.Right), std::vector<Sample>(100, 0));
}

TEST(EffectVolPan, LoudEnvelopeEndsExactlyAtFullScaleForBothSampleSizes) {
  struct Case {
    int32_t Bits;
    Sample Top;
  };
  for (const Case& c : {Case{.Bits = 16, .Top = 32767}, Case{.Bits = 8, .Top = 127}}) {
    // The input swings between both ends of the sample range, whose negative end is one larger in
    // size. At 421 percent both overshoot, and the negative side sets the common scale.
    std::vector<Sample> samples;
    for (int i = 0; i < 200; ++i)
      samples.push_back(i % 2 ? c.Top : static_cast<Sample>(-c.Top - 1));
    const WaveType result =
        Effect_VolPan(MakeWave(samples, {}, c.Bits), Envelope({{.Position = 1, .Volume = 50},
                                                               {.Position = 50, .Volume = 50},
                                                               {.Position = 100, .Volume = 50}}));
    // The search starts behind the spare element 0, which is not a sample of the wave.
    const auto [low, high] = std::minmax_element(result.Left.begin() + 1, result.Left.end());
    EXPECT_EQ(std::max<int>(*high, -*low), c.Top) << c.Bits << " bits";
    // The peak is measured by size, so the loudest negative sample lands on -32767 or -127 and not
    // on the one extra negative value of the range.
    EXPECT_GE(*low, -c.Top);
  }
}

TEST(EffectVolPan, ColumnsOnTheSameSampleGiveADefinedResult) {
  // Five samples put the default columns at 1, 1, 3 and 5.
  const WaveType result =
      Effect_VolPan(MakeWave({1000, 1000, 1000, 1000, 1000}), DefaultEnvelope());
  // The first segment has no length, so its slope cannot be a plain division by the distance. The
  // later column wins at sample 1 with 102 percent. Sample 4 lies halfway between 102 and 10
  // percent, which is 56 percent or 560.
  EXPECT_EQ(SamplesOf(result.Left), (std::vector<Sample>{1020, 1020, 1020, 560, 100}));
}

TEST(EffectVolPan, AVolumeBeyondTheEditorsRangeLeavesTheEffectOutWithOneMessage) {
  RecordingMessageSink sink;
  const WaveType input = MakeWave({1000, 2000, 3000});
  const WaveType result = Effect_VolPan(
      input, Envelope({{.Position = 1, .Volume = 1000}, {.Position = 100, .Volume = 0}}));
  EXPECT_EQ(result, input);
  // This check ends the test when it fails, because the next line reads the first message and
  // needs it to exist.
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_NE(sink.Messages[0].Text.find("volume-and-pan"), std::string::npos);
}

}  // namespace
