// The packed wave form: exact layout, round trips and damaged lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

using namespace wavecore;

namespace {

// Checks the flat list of 32-bit values that a wave is packed into, by writing it, reading it back
// and comparing the result with values fixed by hand or made another way. Waves come from
// MakeWave, may pass through Wave_Compact, go into a LongLst and return through one of three
// readers: as stored, compacted, or compacted only when that pays. Where samples are compared with
// the input, Wave_Expand first restores the dropped silence. Damaged lists skip the writer and are
// built value by value with ListOf.
std::vector<int32_t> ValuesOf(const LongLst& list) {
  return {list.begin(), list.end()};
}

LongLst ListOf(const std::vector<int32_t>& values) {
  // LongLst is sized by its last index, not its count, so eight values need 7.
  LongLst list(static_cast<int64_t>(values.size()) - 1);
  for (std::size_t i = 0; i < values.size(); ++i) list[static_cast<int64_t>(i)] = values[i];
  return list;
}

int32_t Pair(Sample low, Sample high) {
  // Going through uint16_t keeps a negative low sample from spreading its sign over the high half:
  // Pair(-1, 0) is 0x0000FFFF, and Pair(5, -1) is 0xFFFF0005.
  return static_cast<int32_t>(static_cast<uint16_t>(low) |
                              (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}

// Index 0 holds the list's last index, then come bits, channels, rate, length and the compacted
// mark. A compacted list adds the kept samples left and right, the run counts left and right, and
// each run's start and end, counted from 1 with the end included. Sample blocks come last, two
// samples to a value with the earlier one low. A block of n samples takes n / 2 + 1 values, so 3
// samples take 2 and 4 take 3, but an empty block takes none.
TEST(WavePack, ExactLayouts) {
  struct Case {
    const char* name;
    WaveType wave;
    bool compact;
    std::vector<int32_t> values;
  };
  // In the last case the kept positions are 3 to 4 and 7 to 9, so there are 2 runs and 2 + 3 = 5
  // kept samples: 3, 0, 4, 0, 5. A run keeps the first zero of the silence after it, and the lone
  // zero between 4 and 5 does not split a run.
  const std::vector<Case> cases = {
      {.name = "mono, odd count",
       .wave = MakeWave({5, -1, 7}, {}, 16, 22050),
       .compact = false,
       .values = {7, 16, 1, 22050, 3, 0, Pair(5, -1), Pair(7, 0)}},
      {.name = "mono, even count adds a zero value",
       .wave = MakeWave({1, 2, 3, 4}),
       .compact = false,
       .values = {8, 16, 1, 44100, 4, 0, Pair(1, 2), Pair(3, 4), 0}},
      {.name = "8-bit samples stay 16-bit",
       .wave = MakeWave({-128, 127}, {}, 8, 11025),
       .compact = false,
       .values = {7, 8, 1, 11025, 2, 0, Pair(-128, 127), 0}},
      {.name = "empty wave",
       .wave = MakeWave({}, {}),
       .compact = false,
       .values = {5, 16, 1, 44100, 0, 0}},
      {.name = "stereo, left then right",
       .wave = MakeWave({1}, {-2}),
       .compact = false,
       .values = {7, 16, 2, 44100, 1, 0, Pair(1, 0), Pair(-2, 0)}},
      {.name = "compacted stereo with a silent left channel",
       .wave = MakeWave({0, 0, 0}, {0, 9, 0}),
       .compact = true,
       .values = {13, 16, 2, 44100, 3, 1, 0, 2, 0, 1, 2, 3, Pair(9, 0), 0}},
      {.name = "compacted mono carries no right runs",
       .wave = MakeWave({0, 0, 3, 0, 0, 0, 4, 0, 5}),
       .compact = true,
       .values = {16, 16, 1, 44100, 9, 1, 5, 0, 2, 0, 3, 4, 7, 9, Pair(3, 0), Pair(4, 0),
                  Pair(5, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveType wave = c.wave;
    if (c.compact) Wave_Compact(wave);
    // The list starts with four values of its own, so the writer has to set the size and not just
    // fill what it finds.
    LongLst list(3);
    Wave_ToLongLst(wave, list);
    EXPECT_EQ(ValuesOf(list), c.values);
    EXPECT_EQ(Wave_FromLongLst(list, WaveFormat{}).Length, wave.Length);
  }
}

// With only index 0 present there is no header to read, so bits, channels and rate can come only
// from the format argument.
TEST(WavePack, UnpackingAnEmptyListGivesAnEmptyWaveInTheGivenFormat) {
  const WaveType wave =
      Wave_FromLongLst(ListOf({0}), {.Bits = 8, .Channels = 1, .SampleRate = 22050});
  EXPECT_EQ(wave.Bits, 8);
  EXPECT_EQ(wave.Channels, 1);
  EXPECT_EQ(wave.SampleRate, 22050);
  EXPECT_EQ(wave.Length, 0);
  EXPECT_EQ(wave.Left.Upper(), 0);
  EXPECT_EQ(wave.Right.Upper(), 0);
  EXPECT_FALSE(wave.Compacted);
}

// The list stores no DestIndex, so it reads back as 0. Wave_Expand has to work out each run's
// place from the runs before it: the second left run begins at kept sample 3, after the two
// samples of the first.
TEST(WavePack, CompactedRoundTripKeepsRunsButNotDestIndex) {
  WaveType original = MakeWave({0, 0, 3, 0, 0, 0, 4, 0, 5}, {1, 0, 0, 0, 0, 0, 0, 0, 2});
  WaveType compacted = original;
  Wave_Compact(compacted);
  LongLst list;
  Wave_ToLongLst(compacted, list);
  WaveType unpacked = Wave_FromLongLst(list, WaveFormat{});
  EXPECT_TRUE(unpacked.Compacted);
  ASSERT_EQ(unpacked.LeftSegCount, 2);
  EXPECT_EQ(unpacked.LeftSegs[2].SrcStart, 7);
  EXPECT_EQ(unpacked.LeftSegs[2].DestIndex, 0);
  EXPECT_EQ(unpacked.RightSegCount, 2);
  Wave_Expand(unpacked);
  EXPECT_EQ(SamplesOf(unpacked.Left), SamplesOf(original.Left));
  EXPECT_EQ(SamplesOf(unpacked.Right), SamplesOf(original.Right));
}

TEST(WavePack, RandomWavesSurviveEveryForm) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    const int length = std::uniform_int_distribution<int>(0, 300)(rng);
    const bool stereo = rng() % 2 == 0;
    auto channel = [&] {
      std::vector<Sample> samples(static_cast<std::size_t>(length));
      for (Sample& s : samples) s = rng() % 3 == 0 ? 0 : static_cast<Sample>(rng() % 65536 - 32768);
      return samples;
    };
    const std::vector<Sample> left = channel();
    const std::vector<Sample> right = stereo ? channel() : std::vector<Sample>{};
    WaveType wave = MakeWave(left, right);
    // MakeWave gives a mono wave when the right channel is empty, so a stereo wave of length 0 has
    // to be marked by hand.
    if (stereo && length == 0) wave.Channels = 2;
    if (rng() % 2 == 0) Wave_Compact(wave);

    LongLst list;
    Wave_ToLongLst(wave, list);
    EXPECT_EQ(list[0], list.Upper());
    WaveType back = Wave_FromLongLst(list, WaveFormat{});
    Wave_Expand(back);
    ASSERT_EQ(back.Length, length);
    EXPECT_EQ(SamplesOf(back.Left), left);
    if (stereo && length > 0) {
      EXPECT_EQ(SamplesOf(back.Right), right);
    }
  }
}

// Read compacted, a list gives what Wave_Compact makes of the wave it holds, runs and their
// places among the kept samples included, whether the list held the wave whole or compacted; a
// wave longer than one stretch of reading carries its runs across the stretches.
TEST(WavePack, ReadCompactedIsTheCompactorsForm) {
  std::mt19937 rng(5);
  for (int round = 0; round < 60; ++round) {
    const int length = round < 4 ? 70000 + round : std::uniform_int_distribution<int>(1, 400)(rng);
    const bool stereo = round % 2 == 0;
    auto channel = [&] {
      std::vector<Sample> samples(static_cast<std::size_t>(length));
      // Silences of one, two and many samples, and sound up to the ends.
      for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples 50 to 99 of each 150 form a long silence. Indexes 65535 and 65536 are forced
        // silent so that the long waves of the first four rounds have a silence lying over that
        // boundary.
        const bool silent = rng() % 4 == 0 || (i / 50) % 3 == 1 || i == 65535 || i == 65536;
        samples[i] = silent ? 0 : static_cast<Sample>(rng() % 2001 - 1000);
      }
      return samples;
    };
    const WaveType wave = MakeWave(channel(), stereo ? channel() : std::vector<Sample>{});
    WaveType expected = wave;
    Wave_Compact(expected);
    for (const bool list_compacted : {false, true}) {
      LongLst list;
      Wave_ToLongLst(list_compacted ? expected : wave, list);
      const WaveType read = Wave_FromLongLstCompacted(list, WaveFormat{});
      EXPECT_TRUE(read.Compacted);
      EXPECT_EQ(read.Length, length);
      EXPECT_EQ(SamplesOf(read.Left), SamplesOf(expected.Left));
      EXPECT_EQ(read.LeftSegs, expected.LeftSegs) << "length " << length;
      if (stereo) {
        EXPECT_EQ(SamplesOf(read.Right), SamplesOf(expected.Right));
        EXPECT_EQ(read.RightSegs, expected.RightSegs);
      }
    }
  }
  // A list whose block promises more than it holds reads as no wave.
  LongLst list;
  Wave_ToLongLst(MakeWave(std::vector<Sample>(100, 7)), list);
  // A block of 100 samples takes 51 values, and dropping five leaves room for 92 samples. Index 0
  // is then set to the new last index, so that the short block is the only thing wrong.
  list.RedimPreserve(list.Upper() - 5);
  list[0] = static_cast<int32_t>(list.Upper());
  EXPECT_EQ(Wave_FromLongLstCompacted(list, WaveFormat{}).Length, 0);
}

// Read to be held, a list gives the compacted wave when that keeps at most half of the samples,
// else the wave whole: a mostly silent track takes little memory, a sounding one no compactor's
// work.
TEST(WavePack, ReadHeldIsCompactedOnlyWhenThatHalvesIt) {
  struct Case {
    int SoundingEvery;  // one sample in so many sounds
    bool Compacted;
  };
  // A sound followed by three zeros keeps itself and one zero, so one in four keeps 35000 of 70000
  // samples: exactly half still counts as compacted. One in three keeps at least two of every
  // three, which is too many.
  const Case cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {1000, true}};
  for (const Case& c : cases) {
    std::vector<Sample> samples(70000);
    for (std::size_t i = 0; i < samples.size(); i += c.SoundingEvery) samples[i] = 9;
    const WaveType wave = MakeWave(samples, samples);
    LongLst list;
    Wave_ToLongLst(wave, list);
    const WaveType read = Wave_FromLongLstHeld(list, WaveFormat{});
    EXPECT_EQ(read.Compacted, c.Compacted) << "one in " << c.SoundingEvery;
    WaveType expected = wave;
    if (c.Compacted) Wave_Compact(expected);
    EXPECT_EQ(read.Length, wave.Length);
    EXPECT_EQ(SamplesOf(read.Left), SamplesOf(expected.Left)) << "one in " << c.SoundingEvery;
    EXPECT_EQ(SamplesOf(read.Right), SamplesOf(expected.Right)) << "one in " << c.SoundingEvery;
    EXPECT_EQ(read.LeftSegs, expected.LeftSegs);
  }
}

// A wave packed a stretch at a time, in any order of stretches, is the list of the whole wave:
// the same header, samples and padding, whatever the length's evenness.
TEST(WavePack, APackedHeaderFilledByStretchesIsTheWholeWavesList) {
  std::mt19937 rng(11);
  for (int round = 0; round < 100; ++round) {
    const int length = std::uniform_int_distribution<int>(0, 300)(rng);
    const int32_t channels = round % 2 == 0 ? 2 : 1;
    std::vector<Sample> left(static_cast<std::size_t>(length));
    std::vector<Sample> right(channels == 2 ? left.size() : 0);
    for (Sample& s : left) s = static_cast<Sample>(rng() % 65536 - 32768);
    for (Sample& s : right) s = static_cast<Sample>(rng() % 65536 - 32768);
    WaveType wave = MakeWave(left, right);
    wave.Channels = channels;
    wave.Bits = 8 << (round % 3 == 0 ? 0 : 1);
    wave.SampleRate = 22050;
    LongLst whole;
    Wave_ToLongLst(wave, whole);
    ASSERT_EQ(Wave_PackedLast(channels, length), whole.Upper()) << "length " << length;

    // Filled from unwritten memory that holds something else.
    LongLst stretched(whole.Upper());
    // A value that neither the header nor a stretch writes stays -1 and fails the comparison, the
    // padding zero after an even count included.
    std::fill(stretched.begin(), stretched.end(), -1);
    const PackedBlocks blocks =
        Wave_PackHeader(wave.Bits, channels, wave.SampleRate, length, stretched);
    const int stretch = std::uniform_int_distribution<int>(1, 40)(rng);
    // Stretches go in last to first: length 10 and stretch 4 give starts 8, 4 and 0 with 2, 4 and
    // 4 samples. An odd stretch can split a pair, so PackSamples must leave the other half of a
    // shared value alone. With length 0 it can be called with a count of 0.
    for (int from = ((length - 1) / stretch) * stretch; from >= 0; from -= stretch) {
      const int count = std::min(stretch, length - from);
      PackSamples(left.data() + from, count, stretched, blocks.Left, from);
      if (channels == 2) PackSamples(right.data() + from, count, stretched, blocks.Right, from);
    }
    ASSERT_EQ(ValuesOf(stretched), ValuesOf(whole)) << "length " << length;
  }
}

// Lists as a damaged song file or a faulty peer could deliver them. None may make the reader
// or the expansion touch memory outside an array (the sanitizers watch); each gives an empty wave.
TEST(WavePack, DamagedListsGiveAnEmptyWave) {
  struct Case {
    const char* name;
    std::vector<int32_t> values;
  };
  // A length of 100 needs 51 values where the second case has two. In the last case the run counts
  // are the largest int32_t, and as a run takes two values, doubling such a count leaves the
  // 32-bit range.
  const std::vector<Case> cases = {
      {.name = "header cut short", .values = {3, 16, 1, 44100}},
      {.name = "length promises more samples", .values = {7, 16, 1, 44100, 100, 0, 1, 2}},
      {.name = "negative length", .values = {6, 16, 1, 44100, -5, 0, 1}},
      {.name = "three channels", .values = {7, 16, 3, 44100, 1, 0, 1, 1}},
      {.name = "stereo without a right block", .values = {6, 16, 2, 44100, 1, 0, 1}},
      {.name = "compacted header cut short", .values = {7, 16, 1, 44100, 3, 1, 2, 0}},
      {.name = "run count beyond the list",
       .values = {12, 16, 1, 44100, 3, 1, 1, 0, 50, 0, 1, 1, 1}},
      {.name = "negative run count", .values = {11, 16, 1, 44100, 3, 1, 1, 0, -1, 0, 1, 1}},
      {.name = "negative kept count", .values = {11, 16, 1, 44100, 3, 1, -4, 0, 1, 0, 1, 1}},
      {.name = "kept count beyond the list",
       .values = {12, 16, 1, 44100, 30, 1, 9999, 0, 1, 0, 1, 30, 0}},
      {.name = "huge run count", .values = {10, 16, 2, 44100, 3, 1, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveType wave = Wave_FromLongLst(ListOf(c.values), WaveFormat{});
    // Expansion runs on the rejected wave too, so it has to accept a wave without samples and
    // leave it empty.
    Wave_Expand(wave);
    EXPECT_EQ(wave.Length, 0);
    EXPECT_EQ(wave.Left.Upper(), 0);
  }
}

// Runs that fit the list but not the wave are caught by the expansion.
TEST(WavePack, RunsThatOverrunTheWaveAreCaughtWhenExpanding) {
  struct Case {
    const char* name;
    std::vector<int32_t> values;
  };
  // The first run spans positions 2 to 9 in a wave of 3. The overlapping runs, 1 to 3 and 2 to 4,
  // hold six samples where four are kept. The last run holds two where four are kept.
  const std::vector<Case> cases = {
      {.name = "run past the end",
       .values = {12, 16, 1, 44100, 3, 1, 2, 0, 1, 0, 2, 9, Pair(1, 2), 0}},
      {.name = "overlapping runs",
       .values = {15, 16, 1, 44100, 9, 1, 4, 0, 2, 0, 1, 3, 2, 4, Pair(1, 2), Pair(3, 4), 0}},
      {.name = "runs hold fewer than kept",
       .values = {12, 16, 1, 44100, 9, 1, 4, 0, 1, 0, 1, 2, Pair(1, 2), Pair(3, 4), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveType wave = Wave_FromLongLst(ListOf(c.values), WaveFormat{});
    Wave_Expand(wave);
    EXPECT_EQ(wave.Length, 0);
  }
}

}  // namespace
