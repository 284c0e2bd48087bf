// The reverse effect: one stretch of the wave, given in percent, turned back to front.
#include "composer/engine/effect_reverse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"

using namespace wavecore;
using namespace songloom;

namespace {

// The bounds are handed over as given, in either order and unchecked, so tests can pass reversed,
// out-of-range or NaN percentages straight to the effect.
ReverseEffectType Range(float from, float to) {
  ReverseEffectType effect;
  effect.Range = {from, to};
  return effect;
}

// Sample k holds the value k, counting from 1. A sample's value therefore names the place it came
// from, and a stretch that is off by one shows up in the comparison.
std::vector<Sample> Ramp(int n) {
  std::vector<Sample> samples(n);
  std::iota(samples.begin(), samples.end(), Sample{1});
  return samples;
}

TEST(EffectReverse, ReversesTheStretchBetweenTheTwoPercentages) {
  struct Case {
    float From;
    float To;
    int FirstReversed;  // positions FirstReversed..LastReversed come back reversed
    int LastReversed;
  };
  // The order of the two percentages does not matter: 50 to 0 reverses the same half as 0 to 50.
  // Values beyond the wave are cut to it, so -20 to 250 acts as 0 to 100. Equal percentages
  // reverse nothing, which the table writes as positions 1 to 0.
  for (const Case& c : {Case{.From = 0, .To = 100, .FirstReversed = 1, .LastReversed = 1000},
                        Case{.From = 100, .To = 0, .FirstReversed = 1, .LastReversed = 1000},
                        Case{.From = 50, .To = 100, .FirstReversed = 501, .LastReversed = 1000},
                        Case{.From = 50, .To = 0, .FirstReversed = 1, .LastReversed = 500},
                        Case{.From = 30, .To = 30, .FirstReversed = 1, .LastReversed = 0},
                        Case{.From = -20, .To = 250, .FirstReversed = 1, .LastReversed = 1000}}) {
    std::vector<Sample> expected = Ramp(1000);
    if (c.LastReversed > c.FirstReversed) {
      // Positions count from 1 and include both ends, while the iterators count from 0 and exclude
      // the end. Positions 501 to 1000 become begin + 500 up to begin + 1000.
      std::reverse(expected.begin() + c.FirstReversed - 1, expected.begin() + c.LastReversed);
    }
    const WaveType result = Effect_Reverse(MakeWave(Ramp(1000), Ramp(1000)), Range(c.From, c.To));
    EXPECT_EQ(SamplesOf(result.Left), expected) << c.From << ".." << c.To;
    EXPECT_EQ(SamplesOf(result.Right), expected) << c.From << ".." << c.To;
  }
}

TEST(EffectReverse, ReversingTwiceGivesTheWaveBack) {
  const WaveType input = MakeWave(Ramp(777));
  // Of 777 samples, 13 and 71 percent are 101.01 and 551.67, not whole positions. The wave comes
  // back only if both passes round to the same stretch.
  EXPECT_EQ(Effect_Reverse(Effect_Reverse(input, Range(13, 71)), Range(13, 71)), input);
}

TEST(EffectReverse, CompactedWaveComesBackExpandedAndEmptyWaveUnchanged) {
  WaveType compacted = MakeWave({0, 0, 3, 0, 0, 0, 4, 0, 5});
  Wave_Compact(compacted);
  const WaveType result = Effect_Reverse(compacted, Range(0, 100));
  EXPECT_FALSE(result.Compacted);
  EXPECT_EQ(SamplesOf(result.Left), (std::vector<Sample>{5, 0, 4, 0, 0, 0, 3, 0, 0}));

  const WaveType empty = MakeWave({});
  EXPECT_EQ(Effect_Reverse(empty, Range(0, 100)), empty);
}

TEST(EffectReverse, DamagedRangeOrWaveLeavesTheEffectOutWithOneMessage) {
  RecordingMessageSink sink;
  const WaveType input = MakeWave(Ramp(10));
  EXPECT_EQ(Effect_Reverse(input, Range(std::numeric_limits<float>::quiet_NaN(), 100)), input);
  WaveType short_array = MakeWave(Ramp(10));
  // The length now claims 20 samples while the array still holds 10, so reversing by length alone
  // would reach past its end.
  short_array.Length = 20;
  EXPECT_EQ(Effect_Reverse(short_array, Range(0, 100)), short_array);
  EXPECT_EQ(sink.Messages.size(), 2u);
}

}  // namespace
