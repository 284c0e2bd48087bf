// Silence compaction and expansion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"

using namespace wavecore;

namespace {

// A stretch of kept samples. start and end are positions in the whole channel, counted from 1 and
// both included; dest is where the stretch begins among the kept samples. In the first case below,
// {7, 9, 3} says that positions 7 to 9 lie at kept samples 3 to 5.
struct Span {
  int32_t start, end, dest;
};

// Reads entries 1 to count, since the run list is numbered from 1. A count of 0 gives an empty
// list whatever the array holds.
std::vector<Span> RunsOf(const NumberedArray<WaveSegType>& segs, int32_t count) {
  std::vector<Span> runs;
  for (int32_t r = 1; r <= count; ++r)
    runs.push_back({segs[r].SrcStart, segs[r].SrcEnd, segs[r].DestIndex});
  return runs;
}

// Lets EXPECT_EQ compare whole vectors of runs.
bool operator==(const Span& a, const Span& b) {
  return a.start == b.start && a.end == b.end && a.dest == b.dest;
}

struct CompactCase {
  const char* name;
  std::vector<Sample> samples;
  std::vector<Sample> kept;
  std::vector<Span> runs;
};

// A zero is kept when it directly follows sound. So {5, 0, 0, 0} keeps 5 and one zero as the run 1
// to 2, while zeros at the very start are dropped entirely. Single zeros between sounds do not
// break a run.
const std::vector<CompactCase> kCompactCases = {
    {.name = "zero runs dropped",
     .samples = {0, 0, 3, 0, 0, 0, 4, 0, 5},
     .kept = {3, 0, 4, 0, 5},
     .runs = {{3, 4, 1}, {7, 9, 3}}},
    {.name = "all zeros", .samples = {0, 0, 0, 0}, .kept = {}, .runs = {}},
    {.name = "no zeros", .samples = {1, -2, 3}, .kept = {1, -2, 3}, .runs = {{1, 3, 1}}},
    {.name = "trailing single zero kept", .samples = {5, 0}, .kept = {5, 0}, .runs = {{1, 2, 1}}},
    {.name = "trailing zeros", .samples = {5, 0, 0, 0}, .kept = {5, 0}, .runs = {{1, 2, 1}}},
    {.name = "single zeros between sound",
     .samples = {1, 0, 2, 0, 3},
     .kept = {1, 0, 2, 0, 3},
     .runs = {{1, 5, 1}}},
    {.name = "lone sample at the end", .samples = {0, 0, 0, 9}, .kept = {9}, .runs = {{4, 4, 1}}},
    {.name = "empty", .samples = {}, .kept = {}, .runs = {}},
};

TEST(WaveCompact, KeepsSoundAndTheFirstZeroAfterIt) {
  for (const CompactCase& c : kCompactCases) {
    SCOPED_TRACE(c.name);
    WaveType wave = MakeWave(c.samples);
    Wave_Compact(wave);
    EXPECT_TRUE(wave.Compacted);
    // Length stays the frame count of the whole wave while the array shrinks. Expansion depends on
    // it: for {5, 0, 0, 0} the run ends at 2, and Length alone tells that two more zeros follow.
    EXPECT_EQ(wave.Length, static_cast<int32_t>(c.samples.size()));
    EXPECT_EQ(wave.Left.Upper(), static_cast<int64_t>(c.kept.size()));
    EXPECT_EQ(SamplesOf(wave.Left), c.kept);
    EXPECT_EQ(RunsOf(wave.LeftSegs, wave.LeftSegCount), c.runs);

    // Expanding must bring back the dropped zeros, so the round trip is exact for silence at the
    // start, in the middle and at the end.
    Wave_Expand(wave);
    EXPECT_FALSE(wave.Compacted);
    EXPECT_EQ(SamplesOf(wave.Left), c.samples);
  }
}

TEST(WaveCompact, FedInStretchesKeepsWhatTheWholeChannelKeeps) {
  for (const CompactCase& c : kCompactCases) {
    // With stretches of 1, whether a zero is kept depends on the sample fed before it, so the
    // compactor has to carry that, and the open run, from one Feed to the next.
    for (const std::size_t stretch : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(c.name) + ", stretches of " + std::to_string(stretch));
      // The destination has exactly the room needed, so keeping one sample too many would be
      // refused rather than go unnoticed.
      SampleArray dest(static_cast<int64_t>(c.kept.size()));
      ChannelCompactor compactor(dest);
      for (std::size_t at = 0; at < c.samples.size(); at += stretch) {
        // The last stretch may be shorter: nine samples in stretches of 2 end with a feed of one.
        // The empty case makes no feed at all and must still report no samples and no runs.
        compactor.Feed(c.samples.data() + at,
                       static_cast<int64_t>(std::min(stretch, c.samples.size() - at)));
      }
      ASSERT_EQ(compactor.Kept(), static_cast<int64_t>(c.kept.size()));
      EXPECT_EQ(SamplesOf(dest), c.kept);
      NumberedArray<WaveSegType> runs;
      // Starts at a value no result has, so a count of 0 must come from TakeRuns.
      int32_t run_count = -1;
      compactor.TakeRuns(runs, run_count);
      EXPECT_EQ(RunsOf(runs, run_count), c.runs);
    }
  }
}

// A long channel of sound and silences of every length from 1 to past 100, against the rule
// itself: position p is kept when it or p - 1 is not 0, and the runs are the longest stretches
// of kept positions. Whole, and fed in stretches that cut through sounds and silences.
TEST(WaveCompact, LongChannelsKeepWhatTheRuleKeeps) {
  std::vector<Sample> samples{5};  // a lone sample before a long silence, at a feed's start
  samples.insert(samples.end(), 40, 0);
  for (int32_t silence = 1; silence <= 130; silence += 3) {
    // Sounds of 40 to 46 samples shift where the silences begin against the feed borders. The
    // values start at 1, so no zero hides inside a sound.
    for (int32_t k = 0; k < 40 + silence % 7; ++k) samples.push_back(static_cast<Sample>(k + 1));
    samples.push_back(0);
    samples.push_back(static_cast<Sample>(-silence));  // a single zero inside sound
    // A silence of 1 is a single zero after sound and is kept, so the next sound continues the
    // same run; from 4 on, the silence splits the runs.
    samples.insert(samples.end(), static_cast<std::size_t>(silence), 0);
  }
  std::vector<Sample> kept;
  std::vector<Span> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0 && (i == 0 || samples[i - 1] == 0)) continue;
    const auto position = static_cast<int32_t>(i + 1);
    if (!runs.empty() && runs.back().end == position - 1) {
      runs.back().end = position;
    } else {
      // dest is taken before the sample is pushed, so it is the number, counted from 1, that this
      // sample is about to get among the kept ones.
      runs.push_back({position, position, static_cast<int32_t>(kept.size() + 1)});
    }
    kept.push_back(samples[i]);
  }

  WaveType wave = MakeWave(samples);
  Wave_Compact(wave);
  EXPECT_EQ(SamplesOf(wave.Left), kept);
  EXPECT_EQ(RunsOf(wave.LeftSegs, wave.LeftSegCount), runs);

  // Stretches of 31 are shorter than the sounds and than the long silences, so a border can fall
  // within either, and the longest silence spans at least one whole feed of zeros.
  for (const std::size_t stretch : {31u, 67u, 1000u}) {
    SCOPED_TRACE(stretch);
    SampleArray dest(static_cast<int64_t>(kept.size()));
    ChannelCompactor compactor(dest);
    for (std::size_t at = 0; at < samples.size(); at += stretch) {
      compactor.Feed(samples.data() + at,
                     static_cast<int64_t>(std::min(stretch, samples.size() - at)));
    }
    EXPECT_EQ(SamplesOf(dest), kept);
    NumberedArray<WaveSegType> found;
    int32_t count = 0;
    compactor.TakeRuns(found, count);
    EXPECT_EQ(RunsOf(found, count), runs);
  }
}

TEST(WaveCompact, FeedingMoreThanTheDestinationHoldsIsRefused) {
  SampleArray dest(2);
  ChannelCompactor compactor(dest);
  // The rule keeps 4, 0, 5, 0, which is four samples for a destination of two.
  const std::vector<Sample> samples{0, 4, 0, 0, 5, 0};
  EXPECT_THROW(compactor.Feed(samples.data(), 6), AppError);
  EXPECT_EQ(dest.Upper(), 2);
}

TEST(WaveCompact, StereoCompactsBothChannelsMonoLeavesRightRunsAlone) {
  // The channels are compacted apart: the left is silent and ends with no run and no samples,
  // while the right keeps 7 and the zero after it.
  WaveType stereo = MakeWave({0, 0, 0, 0}, {0, 7, 0, 0});
  Wave_Compact(stereo);
  EXPECT_EQ(stereo.LeftSegCount, 0);
  EXPECT_EQ(stereo.Left.Upper(), 0);
  EXPECT_EQ(SamplesOf(stereo.Right), (std::vector<Sample>{7, 0}));
  Wave_Expand(stereo);
  EXPECT_EQ(SamplesOf(stereo.Left), (std::vector<Sample>{0, 0, 0, 0}));
  EXPECT_EQ(SamplesOf(stereo.Right), (std::vector<Sample>{0, 7, 0, 0}));

  WaveType mono = MakeWave({0, 1, 0, 0});
  // A count without runs behind it. Neither compaction nor expansion of a mono wave may act on it.
  mono.RightSegCount = 3;  // left as it was
  Wave_Compact(mono);
  EXPECT_EQ(mono.RightSegCount, 3);
  EXPECT_EQ(mono.Right.Upper(), 0);
  Wave_Expand(mono);
  EXPECT_EQ(mono.Right.Upper(), 0);  // a mono wave's right channel is never expanded
  EXPECT_EQ(SamplesOf(mono.Left), (std::vector<Sample>{0, 1, 0, 0}));
}

TEST(WaveExpand, LeavesAWholeChannelAsItIs) {
  WaveType wave = MakeWave({1, 2, 3});
  Wave_Expand(wave);
  EXPECT_EQ(SamplesOf(wave.Left), (std::vector<Sample>{1, 2, 3}));
  EXPECT_FALSE(wave.Compacted);
}

TEST(WaveExpand, RunsThatDoNotFitLeaveAnEmptyWave) {
  struct Case {
    const char* name;
    std::vector<Span> runs;
    int32_t count;
  };
  // Kept samples 3, 0, 4, 0, 5 of a nine-sample wave.
  const std::vector<Case> cases = {
      {.name = "past the end", .runs = {{3, 4, 0}, {8, 10, 0}}, .count = 2},
      {.name = "overlapping", .runs = {{3, 5, 0}, {5, 6, 0}}, .count = 2},
      {.name = "too few samples", .runs = {{3, 4, 0}}, .count = 1},
      {.name = "too many samples", .runs = {{1, 9, 0}}, .count = 1},
      {.name = "reversed run", .runs = {{4, 3, 0}, {7, 9, 0}}, .count = 2},
      {.name = "start at zero", .runs = {{0, 1, 0}, {7, 9, 0}}, .count = 2},
      {.name = "count beyond list", .runs = {{3, 4, 0}}, .count = 5},
      {.name = "negative count", .runs = {}, .count = -1},
  };
  // In the first two cases and in "start at zero" the runs add up to the five kept samples, so the
  // positions themselves must be checked: {3, 5} and {5, 6} hold 3 + 2 samples but share position
  // 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveType wave = MakeWave({3, 0, 4, 0, 5});
    wave.Length = 9;
    // Without this mark Wave_Expand would take the channel as whole and leave it as it is.
    wave.Compacted = true;
    wave.LeftSegs.Redim(static_cast<int64_t>(c.runs.size()));
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
      wave.LeftSegs[static_cast<int64_t>(r) + 1] = {.SrcStart = c.runs[r].start,
                                                    .SrcEnd = c.runs[r].end};
    }
    // The count is set apart from the list's size, so it can claim five runs where one is stored,
    // or be negative.
    wave.LeftSegCount = c.count;
    Wave_Expand(wave);
    EXPECT_EQ(wave.Length, 0);
    EXPECT_EQ(wave.Left.Upper(), 0);
    EXPECT_EQ(wave.Right.Upper(), 0);
    EXPECT_FALSE(wave.Compacted);
  }
}

}  // namespace
