// The mixing server's track table: tasks, version numbers, the timer's order of work, and the
// total as the sum of the tracks' shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "mixer_server/mixer_format.h"
#include "mixer_server/mixer_interface.h"
#include "tests/common/allocation_limit.h"
#include "tests/common/memory_figure.h"
#include "tests/mixer_server/mixer_driver.h"

using namespace blendrick;

namespace {

const TrackSettings kAtStart{.Positions = {{.Ticks = 0}}};

TEST(MixerObject, NewObjectHasTheSpareRecordAndAnIdleTimer) {
  MixerDriver driver;
  MixBits = 16;
  MixChannels = 2;
  MixSampleRate = 44100;
  MixerClass& mixer = driver.Mixer();
  EXPECT_EQ(InstanceCount, 1);
  EXPECT_EQ(mixer.WorkingStatus, 0);
  EXPECT_EQ(mixer.TrackCount(), 0);
  EXPECT_EQ(driver.VersionsOf(0), (Versions{.Data = 0, .Mixed = -1, .Added = -2}));
  EXPECT_TRUE(mixer.WorkTimer().Enabled());
  EXPECT_EQ(mixer.WorkTimer().Interval(), 500);

  const WaveType empty = NewEmptyWave();
  EXPECT_EQ(empty.Bits, 16);
  EXPECT_EQ(empty.Channels, 2);
  EXPECT_EQ(empty.SampleRate, 44100);
  EXPECT_EQ(empty.Length, 0);
  EXPECT_TRUE(empty.Compacted);
  EXPECT_EQ(empty.Left.Upper(), 0);
  EXPECT_EQ(empty.Right.Upper(), 0);
  EXPECT_EQ(empty.LeftSegCount, 0);
  EXPECT_EQ(empty.RightSegCount, 0);
}

struct VersionCase {
  const char* name;
  std::function<void(MixerDriver&)> steps;
  std::vector<Versions> expected;  // tracks 1..
};

// Each case starts from a new object.
const VersionCase kVersionCases[] = {
    {.name = "a clone on a new object copies the spare record, due for rendering",
     .steps = [](MixerDriver& d) { d.Clone(0); },
     .expected = {{.Data = 0, .Mixed = -1, .Added = -1}}},
    {.name = "that copy renders to nothing and is then current",
     .steps =
         [](MixerDriver& d) {
           d.Clone(0);
           d.RunUntilIdle();
         },
     .expected = {{.Data = 0, .Mixed = 0, .Added = 0}}},
    {.name = "after a reset the spare record is all zero, and copies of it need nothing",
     .steps =
         [](MixerDriver& d) {
           d.ResetAll();
           for (int32_t k = 1; k <= 3; ++k) d.Clone(k);
         },
     .expected = {{}, {}, {}}},
    {.name = "a wave and settings each raise the data version",
     .steps =
         [](MixerDriver& d) {
           d.ResetAll();
           d.Clone(1);
           d.SourceWave(1, FlatWave(10, 2, 100));
           d.TrackData(1, kAtStart);
         },
     .expected = {{.Data = 2, .Mixed = 0, .Added = 0}}},
    {.name = "a format change re-renders every track",
     .steps =
         [](MixerDriver& d) {
           d.Format(16, 2, 44100);
           d.AddTrack(FlatWave(10, 2, 100), kAtStart);
           d.AddTrack(FlatWave(10, 2, 100), kAtStart);
           d.Format(16, 2, 44100);
         },
     .expected = {{.Data = 3, .Mixed = 2, .Added = 2}, {.Data = 5, .Mixed = 4, .Added = 4}}},
    {.name = "a clone of a track waiting for its render waits for its own render",
     .steps =
         [](MixerDriver& d) {
           d.Format(16, 2, 44100);
           d.AddTrack(FlatWave(10, 2, 100), kAtStart);
           d.SourceWave(1, FlatWave(10, 2, 200));
           d.Clone(1);
         },
     .expected = {{.Data = 3, .Mixed = 2, .Added = 2}, {.Data = 3, .Mixed = 2, .Added = 2}}},
    {.name = "a track waiting for its share is rendered again first after a new task",
     .steps =
         [](MixerDriver& d) {
           d.Format(16, 2, 44100);
           d.AddTrack(FlatWave(10, 2, 100), kAtStart);
           d.SourceWave(1, FlatWave(10, 2, 200));
           d.Mixer().MyTimer_Timer();  // rendered, not yet added
           d.TrackData(1, kAtStart);
         },
     .expected = {{.Data = 4, .Mixed = 3, .Added = 2}}},
};

TEST(MixerObject, VersionNumbersFollowTheTasks) {
  for (const VersionCase& c : kVersionCases) {
    SCOPED_TRACE(c.name);
    MixerDriver driver;
    c.steps(driver);
    ASSERT_EQ(driver.Mixer().TrackCount(), static_cast<int32_t>(c.expected.size()));
    for (int32_t k = 1; k <= driver.Mixer().TrackCount(); ++k) {
      EXPECT_EQ(driver.VersionsOf(k), c.expected[k - 1]) << "track " << k;
    }
  }
}

// Three tracks of different sounds at different places, rendered and added.
void AddThreeTracks(MixerDriver& d) {
  d.Format(16, 2, 44100);
  d.AddTrack(FlatWave(100, 2, 1000), {.Positions = {{.Ticks = 0}}});
  d.AddTrack(RampWave(100, 2, 1, 3), {.Positions = {{.Ticks = 1}, {.Ticks = 3, .Volume = 50}}});
  d.AddTrack(FlatWave(50, 2, -700), {.Positions = {{.Ticks = 2}}});
}

void ExpectTotalIsTheSumOfShares(const MixerDriver& d) {
  EXPECT_EQ(d.Total(false), d.SumOfShares(false));
  if (MixChannels == 2) EXPECT_EQ(d.Total(true), d.SumOfShares(true));
}

TEST(MixerTasks, CloneInsertsACopyAfterTheTrackAndAddsItAtOnce) {
  MixerDriver d;
  AddThreeTracks(d);
  const MixTrackType one = d.Mixer().Track(1), two = d.Mixer().Track(2), three = d.Mixer().Track(3);
  d.Clone(2);
  ASSERT_EQ(d.Mixer().TrackCount(), 4);
  EXPECT_EQ(d.Mixer().Track(1), one);
  EXPECT_EQ(d.Mixer().Track(2), two);
  EXPECT_EQ(d.Mixer().Track(3).SourceWave, two.SourceWave);
  EXPECT_EQ(d.Mixer().Track(3).MixedWave, two.MixedWave);
  EXPECT_EQ(d.Mixer().Track(4), three);
  // The rendered, active copy sounds in the total before any tick.
  ExpectTotalIsTheSumOfShares(d);
  EXPECT_EQ(d.RunUntilIdle(), std::vector<int32_t>{3});

  for (int32_t beyond : {0, 9}) {
    d.Clone(beyond);
    EXPECT_EQ(d.Mixer().Track(d.Mixer().TrackCount()).SourceWave, three.SourceWave);
  }
  EXPECT_EQ(d.Mixer().TrackCount(), 6);
  ExpectTotalIsTheSumOfShares(d);
}

TEST(MixerTasks, DeleteTakesOutExactlyTheTracksShare) {
  MixerDriver d;
  AddThreeTracks(d);
  const MixTrackType three = d.Mixer().Track(3);
  const int32_t length = d.Mixer().TotalLength();
  d.Delete(2);
  ASSERT_EQ(d.Mixer().TrackCount(), 2);
  EXPECT_EQ(d.Mixer().Track(2), three);
  EXPECT_EQ(d.Mixer().TotalLength(), length);
  ExpectTotalIsTheSumOfShares(d);
  EXPECT_EQ(d.RunUntilIdle(), std::vector<int32_t>{3});
}

TEST(MixerTasks, InactiveTrackIsRenderedAgainAndLeavesTheTotal) {
  MixerDriver d;
  AddThreeTracks(d);
  d.TrackData(1, {.Active = 0, .Positions = {{.Ticks = 0}}});
  EXPECT_EQ(d.RunUntilIdle(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(d.Mixer().Track(1).AddedWave.Length, 0);
  ExpectTotalIsTheSumOfShares(d);
}

// The total, and the track itself, say "Out of memory" for a track that could not be mixed.
void ExpectOutOfMemory(MixerDriver& d, int32_t track) {
  EXPECT_EQ(d.Mixer().Track(track).MixError, static_cast<int32_t>(ErrorNumber::OutOfMemory));
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole" : "a range");
    try {
      int32_t from = whole ? 0 : 1, to = whole ? 0 : 1000;
      d.ExtractTotal(from, to);
      ADD_FAILURE() << "the total was handed out";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Description, "Out of memory");
    }
    EXPECT_THROW(d.ExtractTrack(track, whole ? 0 : 1, whole ? 0 : 1000), AppError);
  }
}

// A track whose render or share cannot be held, for want of memory or beyond the render budget,
// sounds as nothing: the mixer still comes to rest and the total keeps the other tracks' shares,
// but the total is not handed out without the track: it says why instead. The track's next
// change renders it again.
TEST(MixerTasks, ARenderOrShareThatCannotBeHeldSoundsAsNothing) {
  MixerDriver d;
  AddThreeTracks(d);
  const int32_t length = d.Mixer().TotalLength();
  d.Clone(0);
  d.SourceWave(4, FlatWave(88200, 2, 500));  // two seconds: 352 kB
  d.TrackData(4, kAtStart);
  {
    const ScopedAllocationLimit no_memory(64 * 1024);
    EXPECT_EQ(d.RunUntilIdle().back(), 3);
  }
  EXPECT_EQ(d.Mixer().Track(4).AddedWave.Length, 0);
  EXPECT_EQ(d.Mixer().TotalLength(), length);
  ExpectTotalIsTheSumOfShares(d);
  ExpectOutOfMemory(d, 4);

  // 3,000,000 ticks of 441 samples: a total of 2^30 stereo samples and more, beyond what a WAVE
  // file holds. The total is not grown for it.
  d.TrackData(4, {.Positions = {{.Ticks = 3'000'000}}});
  EXPECT_EQ(d.RunUntilIdle().back(), 3);
  EXPECT_EQ(d.Mixer().Track(4).AddedWave.Length, 0);
  EXPECT_EQ(d.Mixer().TotalLength(), length);
  ExpectTotalIsTheSumOfShares(d);
  ExpectOutOfMemory(d, 4);
  // A track that does not sound leaves the total whole.
  d.TrackData(4, {.Active = 0, .Positions = {{.Ticks = 3'000'000}}});
  EXPECT_EQ(d.RunUntilIdle().back(), 3);
  int32_t from = 0, to = 0;
  EXPECT_EQ(d.ExtractTotal(from, to).Length, length);

  d.TrackData(4, kAtStart);
  EXPECT_EQ(d.RunUntilIdle().back(), 3);
  EXPECT_EQ(d.Mixer().Track(4).AddedWave.Length, 88200);
  EXPECT_EQ(d.Mixer().TotalLength(), 88200);
  EXPECT_EQ(d.Mixer().Track(4).MixError, 0);
  ExpectTotalIsTheSumOfShares(d);
  from = to = 0;
  EXPECT_EQ(d.ExtractTotal(from, to).Length, 88200);
}

// A track refused because of what the other tracks held is mixed again once they hold less,
// whether its render or its share in the total was refused, and the total comes back whole
// without the track itself changing. The budget is ten bytes a sample of the others' length:
// each other track holds four (its source and its render), a share that grows the total four
// more. The refused track is the last.
TEST(MixerTasks, ATrackRefusedForWhatTheOthersHeldIsMixedAgainWhenTheyHoldLess) {
  constexpr int32_t n = 100'000;
  // One track: its length and the value of its samples.
  struct Flat {
    int32_t Length = 0;
    Sample Value = 0;
  };
  struct Case {
    const char* name;
    std::vector<Flat> others;
    Flat refused;
    std::function<void(MixerDriver&)> relief;
    std::vector<Flat> sounding;  // after the relief
  };
  const Case cases[] = {
      {.name = "a render refused; the track that held the memory deleted",
       .others = {{.Length = n, .Value = 100}, {.Length = n, .Value = 200}},
       .refused = {.Length = n, .Value = 400},
       .relief = [](MixerDriver& d) { d.Delete(1); },
       .sounding = {{.Length = n, .Value = 200}, {.Length = n, .Value = 400}}},
      {.name = "a render refused; the track that held the memory made shorter",
       .others = {{.Length = n, .Value = 100}, {.Length = n, .Value = 200}},
       .refused = {.Length = n, .Value = 400},
       .relief = [](MixerDriver& d) { d.SourceWave(1, FlatWave(n / 10, 1, 100)); },
       .sounding = {{.Length = n / 10, .Value = 100},
                    {.Length = n, .Value = 200},
                    {.Length = n, .Value = 400}}},
      {.name = "a share that grows the total refused; the track that held the memory deleted",
       .others = {{.Length = n, .Value = 100}},
       .refused = {.Length = n + n / 10, .Value = 400},
       .relief = [](MixerDriver& d) { d.Delete(1); },
       .sounding = {{.Length = n + n / 10, .Value = 400}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryFigure memory(20 * uint64_t{n});
    MixerDriver d;
    d.Format(16, 1, 44100);
    for (const Flat& other : c.others) {
      d.AddTrack(FlatWave(other.Length, 1, other.Value), kAtStart);
      ASSERT_EQ(d.Mixer().Track(d.Mixer().TrackCount()).MixError, 0);
    }
    d.AddTrack(FlatWave(c.refused.Length, 1, c.refused.Value), kAtStart);
    ExpectOutOfMemory(d, d.Mixer().TrackCount());
    // Nothing let go: the track stays refused, and the mixer at rest.
    EXPECT_EQ(d.RunUntilIdle(), std::vector<int32_t>{3});

    c.relief(d);
    // The total waits for the track instead of answering why it lacks it.
    int32_t from = 0, to = 0;
    EXPECT_EQ(d.ExtractTotal(from, to).Length, 0);
    EXPECT_EQ(d.RunUntilIdle().back(), 3);
    const int32_t last = d.Mixer().TrackCount();
    EXPECT_EQ(d.Mixer().Track(last).MixError, 0);
    EXPECT_EQ(d.ExtractTrack(last).Length, c.refused.Length);
    std::vector<int32_t> expected(static_cast<std::size_t>(d.Mixer().TotalLength()) + 1, 0);
    for (const Flat& track : c.sounding) {
      for (int32_t p = 1; p <= track.Length; ++p) expected[p] += track.Value;
    }
    from = to = 0;
    const WaveType total = d.ExtractTotal(from, to);
    ASSERT_EQ(total.Length, d.Mixer().TotalLength());
    EXPECT_EQ(std::vector<int32_t>(total.Left.begin(), total.Left.end()), expected);
  }
}

// Memory a refusal drops is no room for another track: tracks refused one after another are not
// mixed again for it, so each is rendered once and the mixer comes to rest. Four tracks of n
// samples, sent before the first tick, each holding four bytes a sample (its source and its
// render), within a budget of fifteen: three renders fit and the fourth is refused; the first two
// shares, which grow the total by four bytes a sample beside them, are refused, and the third
// fits in what they let go of.
TEST(MixerTasks, TracksRefusedOneAfterAnotherAreNotMixedAgainForEachOther) {
  constexpr int32_t n = 100'000;
  const MemoryFigure memory(30 * uint64_t{n});
  MixerDriver d;
  d.Format(16, 1, 44100);
  for (int32_t k = 1; k <= 4; ++k) {
    d.Clone(0);
    d.SourceWave(k, FlatWave(n, 1, static_cast<Sample>(100 * k)));
    d.TrackData(k, kAtStart);
  }
  const std::vector<int32_t> statuses = d.RunUntilIdle();
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), MixerStatus_Rendering), 4);
  EXPECT_EQ(statuses.back(), MixerStatus_Idle);
  for (const int32_t k : {1, 2, 4}) ExpectOutOfMemory(d, k);
  EXPECT_EQ(d.Mixer().Track(3).MixError, 0);
}

TEST(MixerTasks, FormatEmptiesTheTotalThenRendersAllAndAddsAllInTableOrder) {
  MixerDriver d;
  AddThreeTracks(d);
  d.Format(16, 1, 44100);
  EXPECT_EQ(d.Mixer().TotalLength(), 0);
  for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(d.Mixer().Track(k).AddedWave.Length, 0);

  // Each tick does one piece of work, in table order: renders first, then additions.
  std::vector<std::vector<Versions>> seen;
  for (int tick = 0; tick < 7; ++tick) {
    d.Mixer().MyTimer_Timer();
    seen.push_back({d.VersionsOf(1), d.VersionsOf(2), d.VersionsOf(3)});
    EXPECT_EQ(d.Mixer().WorkingStatus, tick < 3 ? 1 : tick < 6 ? 2 : 3) << "tick " << tick;
  }
  for (int tick = 0; tick < 6; ++tick) {
    for (int32_t k = 1; k <= 3; ++k) {
      const Versions v = seen[tick][k - 1];
      EXPECT_EQ(v.Mixed == v.Data, tick >= k - 1) << "tick " << tick << " track " << k;
      EXPECT_EQ(v.Added == v.Data, tick >= k + 2) << "tick " << tick << " track " << k;
    }
  }
  EXPECT_EQ(d.Mixer().Track(1).MixedWave.Channels, 1);
  EXPECT_GT(d.Mixer().TotalLength(), 0);
  ExpectTotalIsTheSumOfShares(d);
}

TEST(MixerTasks, ResetAllLeavesNoTracksAndNoTotal) {
  MixerDriver d;
  AddThreeTracks(d);
  d.ResetAll();
  EXPECT_EQ(d.Mixer().TrackCount(), 0);
  EXPECT_EQ(d.Mixer().TotalLength(), 0);
  EXPECT_EQ(d.Mixer().Track(0), MixTrackType{});
  EXPECT_EQ(d.Total(false), std::vector<int32_t>{0});
}

struct RefusedTask {
  const char* name;
  std::function<void(MixerDriver&)> send;
  bool fails;
};

const RefusedTask kRefusedTasks[] = {
    {.name = "task 6", .send = [](MixerDriver& d) { d.Inject(6, 1); }, .fails = false},
    {.name = "task 100", .send = [](MixerDriver& d) { d.Inject(100, 1); }, .fails = false},
    {.name = "wave for track 0",
     .send = [](MixerDriver& d) { d.SourceWave(0, FlatWave(5, 2, 1)); },
     .fails = false},
    {.name = "wave beyond the table",
     .send = [](MixerDriver& d) { d.SourceWave(4, FlatWave(5, 2, 1)); },
     .fails = false},
    {.name = "settings for track 0",
     .send = [](MixerDriver& d) { d.TrackData(0, kAtStart); },
     .fails = false},
    {.name = "delete of track 4", .send = [](MixerDriver& d) { d.Delete(4); }, .fails = false},
    {.name = "active 256",
     .send = [](MixerDriver& d) { d.TrackData(1, {.Active = 256, .Positions = {}}); },
     .fails = true},
    {.name = "active -1",
     .send = [](MixerDriver& d) { d.TrackData(1, {.Active = -1, .Positions = {}}); },
     .fails = true},
    {.name = "settings list shorter than its positions",
     .send =
         [](MixerDriver& d) {
           d.Inject(2, 1, {1, 0, 100, 100, 2, 0, 0, 100});
         },
     .fails = true},
    {.name = "negative position count",
     .send =
         [](MixerDriver& d) {
           d.Inject(2, 1, {1, 0, 100, 100, -1});
         },
     .fails = true},
    {.name = "format list of three values",
     .send =
         [](MixerDriver& d) {
           d.Inject(3, 0, {8, 1, 11025});
         },
     .fails = true},
};

TEST(MixerTasks, WrongTasksAndTrackNumbersChangeNothing) {
  for (const RefusedTask& c : kRefusedTasks) {
    SCOPED_TRACE(c.name);
    MixerDriver d;
    AddThreeTracks(d);
    const std::vector<int32_t> total = d.Total(false);
    const MixTrackType one = d.Mixer().Track(1);
    if (c.fails) {
      EXPECT_THROW(c.send(d), AppError);
    } else {
      c.send(d);
    }
    EXPECT_EQ(d.Mixer().TrackCount(), 3);
    EXPECT_EQ(d.Mixer().Track(1), one);
    EXPECT_EQ(d.Total(false), total);
    EXPECT_EQ(MixChannels, 2);
    // The table is free again: the next task and the timer go on.
    d.TrackData(1, {.Volume = 50, .Positions = {{.Ticks = 0}}});
    EXPECT_EQ(d.RunUntilIdle(), (std::vector<int32_t>{1, 2, 3}));
    ExpectTotalIsTheSumOfShares(d);
  }
}

TEST(MixerTimer, StatusGoesFromIdleToRenderingToAddingToIdleWithItsIntervals) {
  MixerDriver d;
  d.Format(16, 2, 44100);
  d.ResetAll();
  d.Mixer().MyTimer_Timer();
  EXPECT_EQ(d.Mixer().WorkingStatus, 3);
  for (int32_t k = 1; k <= 3; ++k) d.Clone(k);
  for (int32_t k = 1; k <= 3; ++k) {
    d.SourceWave(k, FlatWave(20, 2, static_cast<Sample>(100 * k)));
    d.TrackData(k, kAtStart);
  }
  std::vector<int32_t> statuses, intervals;
  for (int tick = 0; tick < 8; ++tick) {
    d.Mixer().MyTimer_Timer();
    statuses.push_back(d.Mixer().WorkingStatus);
    intervals.push_back(d.Mixer().WorkTimer().Interval());
    EXPECT_TRUE(d.Mixer().WorkTimer().Enabled());
  }
  EXPECT_EQ(statuses, (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 3, 3}));
  EXPECT_EQ(intervals, (std::vector<int32_t>{50, 50, 50, 50, 50, 50, 500, 500}));
  ExpectTotalIsTheSumOfShares(d);

  // A value the client stores stays until the timer's next change of state.
  d.Mixer().WorkingStatus = 7;
  d.SourceWave(2, FlatWave(20, 2, 5));
  d.Mixer().MyTimer_Timer();
  EXPECT_EQ(d.Mixer().WorkingStatus, 1);
}

TEST(MixerTotal, EqualsTheSumOfSharesThroughEditsClonesAndDeletes) {
  MixerDriver d;
  AddThreeTracks(d);
  const auto total_ready = [&d] {
    int32_t from = 0, to = 0;
    return d.ExtractTotal(from, to).Length > 0;
  };
  EXPECT_TRUE(total_ready());

  // A clone while its original waits for a re-render: neither sounds stale once idle, and the
  // total is not handed out before.
  d.SourceWave(2, FlatWave(80, 2, 321));
  d.Clone(2);
  EXPECT_FALSE(total_ready());
  d.RunUntilIdle();
  EXPECT_TRUE(total_ready());
  EXPECT_EQ(d.Mixer().Track(3).MixedWave, d.Mixer().Track(2).MixedWave);
  ExpectTotalIsTheSumOfShares(d);

  d.TrackData(3,
              {.Side = -40, .Volume = 70, .Positions = {{.Ticks = 5}, {.Ticks = 1, .Side = 30}}});
  d.Delete(1);
  d.Clone(0);
  d.SourceWave(4, RampWave(30, 2, -50, 7));
  d.RunUntilIdle();
  ExpectTotalIsTheSumOfShares(d);

  // Edits between ticks, with the work half done.
  d.SourceWave(1, FlatWave(60, 2, 2000));
  d.Mixer().MyTimer_Timer();
  d.Clone(1);
  d.TrackData(2, {.Active = 0, .Positions = {{.Ticks = 0}}});
  d.Mixer().MyTimer_Timer();
  d.Delete(3);
  d.RunUntilIdle();
  EXPECT_EQ(d.Mixer().TrackCount(), 4);
  ExpectTotalIsTheSumOfShares(d);
}

}  // namespace
