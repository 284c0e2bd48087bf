// The wave-on-wave effect: frequency table, dry part, styles, repeatability and odd settings.
#include "composer/engine/effect_wow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "composer/engine/effect_default.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"

using namespace wavecore;
using namespace songloom;

namespace {

// Sets everything but the graph, which keeps the values of a new effect. Tests that choose a
// graph-driven style fill it in themselves.
WowEffectType Wow(int32_t use, int32_t freq_style, int32_t amp_style, int32_t min_freq,
                  int32_t max_freq) {
  WowEffectType effect;
  effect.UsePercent = use;
  effect.FreqStyle = freq_style;
  effect.AmpStyle = amp_style;
  effect.Freq = {min_freq, max_freq};
  return effect;
}

TEST(WowFreqTable, RunsGeometricallyBetweenTheLimits) {
  struct Case {
    int32_t Min;
    int32_t Max;
    std::vector<std::pair<int, int32_t>> Entries;  // entry, value
  };
  // Rising entries follow 10 x 500^((e - 1) / 200), so entry 100 is 216.8, rounded to 217; entry
  // 200 is the limit itself. Falling entries follow 5000 / 500^(e / 200), so entry 100 is 223.6,
  // rounded to 224. The two directions are thus not plain mirror images. Limits below 1 are raised
  // to 1.
  for (const Case& c :
       {Case{.Min = 10,
       .Max = 5000,
       .Entries = {{0, 10},
                   {1, 10},
                   {2, 10},
                   {50, 46},
                   {100, 217},
                   {150, 1025},
                   {199, 4699},
                   {200, 5000}}},
        Case{.Min = 5000,
        .Max = 10,
        .Entries = {{0, 5000}, {1, 4847}, {2, 4699}, {100, 224}, {199, 10}, {200, 10}}},
        Case{.Min = 100, .Max = 100, .Entries = {{0, 100}, {77, 100}, {200, 100}}},
        Case{.Min = -5, .Max = 0, .Entries = {{0, 1}, {100, 1}, {200, 1}}}}) {
    const WowFreqTable table = Wow_FreqTable(c.Min, c.Max);
    for (const auto& [entry, value] : c.Entries) {
      EXPECT_EQ(table[entry], value) << c.Min << ".." << c.Max << " entry " << entry;
    }
  }
}

TEST(EffectWow, NewEffectWithAnUndrawnGraphLeavesOnlyTheDryPart) {
  WowEffectType effect;
  Effect_DefaultWow(effect);
  const WaveType result = Effect_Wow(MakeWave({1000, -1000, 5, 0}), effect);
  // q = 1 - 0.8f = 0.19999999: 1000 gives 200, 5 gives 1.
  EXPECT_EQ(SamplesOf(result.Left), (std::vector<Sample>{200, -200, 1, 0}));
}

TEST(EffectWow, FullShareModulatingTheInputIsARingModulation) {
  const std::vector<Sample> tone = SineSamples(500, 0.05, 20000);
  // Frequency style 1 holds the lower limit: the expected wave is built from 441 alone, and 9999
  // does not enter it.
  const WaveType result = Effect_Wow(MakeWave(tone), Wow(100, 1, 2, 441, 9999));
  // 441 of 44100 samples per second is one turn in 100 samples. The step is narrowed to float here
  // because the comparison is exact, and a phase summed in double would drift away from the
  // effect's.
  const float omega = static_cast<float>(441.0 / 44100 * 6.28318530717958);
  float phase = 0;
  for (int i = 1; i <= 500; ++i) {
    // The phase moves on before the sine is taken, so the first sample already carries one step
    // and not sin(0).
    phase += omega;
    if (phase > 6.2831855f) phase = static_cast<float>(phase - 6.28318530717958);
    ASSERT_EQ(result.Left[i], std::nearbyint(tone[i - 1] * std::sin(static_cast<double>(phase))))
        << i;
  }
}

TEST(EffectWow, RandomStylesRepeatAndGiveBothChannelsTheSameFrequencies) {
  for (int32_t style : {2, 3}) {
    const std::vector<Sample> tone = SineSamples(3000, 0.05, 20000);
    const WaveType input = MakeWave(tone, tone);
    const WowEffectType effect = Wow(60, style, 3, 200, 3000);
    const WaveType first = Effect_Wow(input, effect);
    // Equal results from two calls mean that the random frequencies start from the same point each
    // time. The same must hold from one channel to the next, or left and right would differ for
    // equal input.
    EXPECT_EQ(Effect_Wow(input, effect), first) << style;
    EXPECT_EQ(SamplesOf(first.Left), SamplesOf(first.Right)) << style;
    // The first sample carries sin(0): only its dry part.
    EXPECT_EQ(first.Left[1], std::nearbyint(static_cast<double>(1 - 0.6f) * tone[0])) << style;
    // One hertz more at the upper limit has to change the wave. Without this check, a style that
    // ignored its limits would pass the tests above.
    EXPECT_NE(SamplesOf(first.Left),
              SamplesOf(Effect_Wow(input, Wow(60, style, 3, 200, 3001)).Left));
  }
}

TEST(EffectWow, GraphAndSweepStylesTakeTheirFrequencyAtEachTurn) {
  WowEffectType graph = Wow(50, 4, 1, 100, 100);
  // Height 100 picks entry 100 of the frequency table. With equal limits all entries are 100, so
  // the picked entry cannot change the pitch.
  graph.Graph.fill(100);
  // A silent input has no dry part, which leaves the generated sine as the only thing in the
  // result.
  const WaveType input = MakeWave(std::vector<Sample>(2000, 0));
  // Equal limits: a steady 100 Hz sine at half of full scale, in both styles.
  const WaveType steady = Effect_Wow(input, graph);
  graph.FreqStyle = 5;
  EXPECT_EQ(Effect_Wow(input, graph), steady);
  EXPECT_EQ(steady.Left[110], 16384);  // a quarter of 441 samples in: the sine's top
}

TEST(EffectWow, OddStylesLeaveTheWaveOrItsDryPart) {
  const std::vector<Sample> tone = SineSamples(300, 0.05, 20000);
  const WaveType input = MakeWave(tone);
  // A frequency style of 0 or 8 returns the input whole, without even the dry-part scaling. An
  // amplitude style of 0 still scales: a share of 50 leaves half of each sample.
  for (int32_t style : {0, 8}) EXPECT_EQ(Effect_Wow(input, Wow(50, style, 1, 10, 20)), input);
  const WaveType dry = Effect_Wow(input, Wow(50, 1, 0, 10, 20));
  for (int i = 1; i <= 300; ++i) ASSERT_EQ(dry.Left[i], std::nearbyint(0.5 * tone[i - 1]));
}

TEST(EffectWow, ModulateOnANegativeChannelCountsItsPeakAsOne) {
  // Every sample is below zero, so the highest one cannot serve as a divisor and 1 takes its
  // place. The frequency then comes to 1001, far above the upper limit of 2.
  const WaveType input = MakeWave({-1000, -1000, -1000});
  const WaveType result = Effect_Wow(input, Wow(100, 6, 2, 1, 2));
  // -1000 asks for 1 + 1000 x 1 hertz; at share 100 the output is x x sin(phase).
  const float k = static_cast<float>(6.28318530717958 / 44100);
  // The first step is 0.1426 radians, whose sine is 0.1421, so the sample becomes -142. The step
  // per hertz is rounded to float before the multiplication, as the exact comparison requires.
  const float phase = static_cast<float>(0.0 + static_cast<double>(k) * 1001);
  EXPECT_EQ(result.Left[1], std::nearbyint(-1000 * std::sin(static_cast<double>(phase))));
}

TEST(EffectWow, EmptyCompactedMonoAndStereoWaves) {
  WowEffectType effect = Wow(80, 1, 2, 300, 300);
  const WaveType empty = MakeWave({}, {}, 8, 22050);
  EXPECT_EQ(Effect_Wow(empty, effect), empty);

  WaveType compacted = MakeWave({0, 0, 0, 500, 400, 0, 0, 0, 0, 300});
  // The plain copy must be taken before compacting, which changes the wave in place.
  WaveType expanded = compacted;
  Wave_Compact(compacted);
  const WaveType result = Effect_Wow(compacted, effect);
  EXPECT_FALSE(result.Compacted);
  EXPECT_EQ(SamplesOf(result.Left), SamplesOf(Effect_Wow(expanded, effect).Left));
  EXPECT_EQ(result.Right.Upper(), 0);
}

TEST(EffectWow, GraphHeightsThatSelectNoEntryLeaveTheEffectOut) {
  RecordingMessageSink sink;
  WowEffectType effect = Wow(50, 4, 2, 10, 5000);
  // The frequency table has entries 0 to 200, so 201 is the first height without one. A single
  // such point is enough to leave out the whole effect, and the input comes back unscaled.
  effect.Graph[7] = 201;
  const WaveType input = MakeWave(SineSamples(100, 0.05, 20000));
  EXPECT_EQ(Effect_Wow(input, effect), input);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_NE(sink.Messages[0].Text.find("wave-on-wave"), std::string::npos);
}

}  // namespace
