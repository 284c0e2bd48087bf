// Handing out tracks and the total, cutting ranges, and the waveform pictures' columns.
#include <gtest/gtest.h>

#include "mixer_server/mixer_format.h"
#include "mixer_server/wave_cut_range.h"
#include "tests/mixer_server/mixer_driver.h"
#include "wave_core/wave_compact.h"

using namespace wavecore;
using namespace blendrick;

namespace {

// One track whose left sample at song position p is p and right sample -p/2 (positions 1..n),
// so every value tells where it came from.
void AddPositionTrack(MixerDriver& d, int32_t n, int32_t channels = 2, int32_t tempo = 100) {
  // The format has to be set first, because AddTrack renders the track before it returns.
  d.Format(16, channels, 44100, 0.01f, tempo);
  d.AddTrack(RampWave(n, channels, 1, 1), {.Positions = {{.Ticks = 0}}});
}

TEST(WaveCutRange, KeepsTheRunsPartsInsideTheRangeMovedToItsStart) {
  // Start and step 0 give silence, so the samples from 1500 on are the only run.
  WaveType wave = RampWave(2500, 1, 0, 0);
  for (int32_t p = 1500; p <= 2500; ++p) wave.Left[p] = static_cast<Sample>(p);
  Wave_Compact(wave);
  ASSERT_EQ(wave.LeftSegCount, 1);
  const WaveType cut = Wave_CutRange(wave, 1000, 1999);
  EXPECT_TRUE(cut.Compacted);
  EXPECT_EQ(cut.Length, 1000);
  ASSERT_EQ(cut.LeftSegCount, 1);
  // Position 1500 becomes 1500 - 1000 + 1 = 501. The run goes on to 2500 but is cut at 1999, which
  // becomes 1000, leaving 500 stored samples.
  EXPECT_EQ(cut.LeftSegs[1].SrcStart, 501);
  EXPECT_EQ(cut.LeftSegs[1].SrcEnd, 1000);
  ASSERT_EQ(cut.Left.Upper(), 500);
  EXPECT_EQ(cut.Left[1], 1500);
  EXPECT_EQ(cut.Left[500], 1999);
}

TEST(WaveCutRange, WalksSeveralRunsInBothChannels) {
  WaveType wave = RampWave(30, 2, 1, 1);
  // The silent places split the wave so that the range 8 to 25 starts inside one sounding stretch
  // (7 to 11), crosses another (15 to 19) and ends inside a third (22 to 30).
  for (int32_t p : {5, 6, 12, 13, 14, 20, 21}) wave.Left[p] = wave.Right[p] = 0;
  // This copy is taken before compacting and serves as the reference for the cut.
  WaveType expanded = wave;
  Wave_Compact(wave);
  const WaveType cut = Wave_CutRange(wave, 8, 25);
  WaveType back = cut;
  Wave_Expand(back);
  ASSERT_EQ(back.Length, 18);
  for (int32_t q = 1; q <= 18; ++q) {
    // Sample 1 of the cut is position 8 of the wave, hence the shift by 7; the length is 25 - 8 +
    // 1 = 18.
    EXPECT_EQ(back.Left[q], expanded.Left[q + 7]) << q;
    EXPECT_EQ(back.Right[q], expanded.Right[q + 7]) << q;
  }
}

// One request and the length it should give; from and to both 0 ask for the whole track.
struct TrackRange {
  const char* name;
  int32_t from;
  int32_t to;
  int32_t length;  // 0: the empty result
};

// A range is not held to the track's end: 4000 to 6000 gives 2001 samples although the track stops
// at 5000. The shortest range handed out has three positions.
const TrackRange kTrackRanges[] = {
    {.name = "whole track", .from = 0, .to = 0, .length = 5000},
    {.name = "two positions apart is too small", .from = 100, .to = 101, .length = 0},
    {.name = "three positions", .from = 100, .to = 102, .length = 3},
    {.name = "reaching past the end", .from = 4000, .to = 6000, .length = 2001},
    {.name = "backwards", .from = 300, .to = 100, .length = 0},
};

TEST(ExtractWavTrack, GivesTheWholeTrackOrARangeOfSongPositions) {
  MixerDriver d;
  AddPositionTrack(d, 5000);
  for (const TrackRange& c : kTrackRanges) {
    SCOPED_TRACE(c.name);
    WaveType wave = d.ExtractTrack(1, c.from, c.to);
    EXPECT_EQ(wave.Length, c.length);
    // An empty result has no sample 1 to compare.
    if (c.length == 0) continue;
    EXPECT_TRUE(wave.Compacted);
    Wave_Expand(wave);
    const int32_t first = c.from == 0 ? 1 : c.from;
    EXPECT_EQ(wave.Left[1], first);
    EXPECT_EQ(wave.Right[1], -first / 2);
  }
  // Track 0 is the spare record and track 2 lies beyond the table; both give an empty wave.
  for (int32_t k : {0, 2}) EXPECT_EQ(d.ExtractTrack(k).Length, 0) << k;
  // Not handed out while a newer render is due.
  d.SourceWave(1, FlatWave(10, 2, 1));
  // No tick has run since the new wave was sent, so the old render is out of date for the whole
  // track and for a range alike.
  EXPECT_EQ(d.ExtractTrack(1).Length, 0);
  EXPECT_EQ(d.ExtractTrack(1, 1, 5).Length, 0);
}

// One request for the total, with the values expected in from and to after the call.
struct TotalRange {
  const char* name;
  int32_t from;
  int32_t to;
  int32_t used_from;
  int32_t used_to;
  int32_t length;
};

// Unlike a track's range, this one is held to the total: -5 to 5000 becomes 1 to 1000. The used
// positions are written back even when the range is too small, and a start after the total comes
// back unchanged.
const TotalRange kTotalRanges[] = {
    {.name = "whole", .from = 0, .to = 0, .used_from = 1, .used_to = 1000, .length = 1000},
    {.name = "held to the total",
     .from = -5,
     .to = 5000,
     .used_from = 1,
     .used_to = 1000,
     .length = 1000},
    {.name = "inside", .from = 10, .to = 12, .used_from = 10, .used_to = 12, .length = 3},
    {.name = "too small", .from = 10, .to = 11, .used_from = 10, .used_to = 11, .length = 0},
    {.name = "after the total",
     .from = 2000,
     .to = 0,
     .used_from = 2000,
     .used_to = 0,
     .length = 0},
};

TEST(ExtractWavTotal, WritesBackThePositionsItUsed) {
  MixerDriver d;
  AddPositionTrack(d, 1000);
  for (const TotalRange& c : kTotalRanges) {
    SCOPED_TRACE(c.name);
    // The call overwrites its arguments, so it gets copies and the table row stays as it is.
    int32_t from = c.from, to = c.to;
    const WaveType wave = d.ExtractTotal(from, to);
    EXPECT_EQ(from, c.used_from);
    EXPECT_EQ(to, c.used_to);
    EXPECT_EQ(wave.Length, c.length);
    if (c.length == 0) continue;
    // The total comes as plain samples, so they can be read without Wave_Expand. For 10 to 12 the
    // first left sample is 10 and the last right one -6.
    EXPECT_FALSE(wave.Compacted);
    EXPECT_EQ(wave.Left[1], c.used_from);
    EXPECT_EQ(wave.Right[wave.Length], -c.used_to / 2);
  }
}

TEST(ExtractWavTotal, ClipsTheSumsAndWaitsForEveryShare) {
  MixerDriver d;
  d.Format(16, 1, 44100);
  d.AddTrack(FlatWave(100, 1, 20000), {.Positions = {{.Ticks = 0}}});
  d.AddTrack(FlatWave(100, 1, 20000), {.Positions = {{.Ticks = 0}}});
  int32_t from = 0, to = 0;
  WaveType total = d.ExtractTotal(from, to);
  ASSERT_EQ(total.Length, 100);
  // The stored sums keep 20000 + 20000 = 40000; clipping to 32767 happens only in the wave handed
  // out.
  EXPECT_EQ(d.Mixer().TotalLeft()[50], 40000);
  EXPECT_EQ(total.Left[50], 32767);
  EXPECT_EQ(total.Channels, 1);

  // Rendered but not yet added: no total.
  d.SourceWave(2, FlatWave(100, 1, 5));
  // This tick renders track 2 and leaves its share in the total for the next one, which is why the
  // status is 1.
  d.Mixer().MyTimer_Timer();
  ASSERT_EQ(d.Mixer().WorkingStatus, 1);
  // The earlier call left 1 and 100 here; 0 and 0 ask for the whole total again.
  from = to = 0;
  EXPECT_EQ(d.ExtractTotal(from, to).Length, 0);
  d.Mixer().MyTimer_Timer();
  from = to = 0;
  total = d.ExtractTotal(from, to);
  // The new share replaces the old one: 20000 from track 1 plus 5.
  EXPECT_EQ(total.Left[50], 20005);
}

// The results of one picture request. The arrays start with element 0 only, and columns count from
// 1, so Left() and Right() leave out element 0.
struct Picture {
  BoundedArray<int16_t> left{.Lower = 0, .Items = NumberedArray<int16_t>(0)};
  BoundedArray<int16_t> right{.Lower = 0, .Items = NumberedArray<int16_t>(0)};
  bool failed = false;

  std::vector<int16_t> Left() const { return {left.Items.begin() + 1, left.Items.end()}; }
  std::vector<int16_t> Right() const { return {right.Items.begin() + 1, right.Items.end()}; }
};

Picture TotalPicture(MixerClass& mixer, int32_t pos, int32_t width, int32_t columns,
                     int32_t height) {
  Picture p;
  mixer.ExtractPicTotal(pos, width, columns, height, p.left, p.right, p.failed);
  return p;
}

Picture TrackPicture(MixerClass& mixer, int32_t track, int32_t pos, int32_t width, int32_t columns,
                     int32_t height) {
  Picture p;
  mixer.ExtractPicTrack(track, pos, width, columns, height, p.left, p.right, p.failed);
  return p;
}

// Builds an evenly spaced column list: Every(10, 10, 100) is 10, 20, up to 1000.
std::vector<int16_t> Every(int16_t first, int16_t step, int count) {
  std::vector<int16_t> values;
  for (int i = 0; i < count; ++i) values.push_back(static_cast<int16_t>(first + step * i));
  return values;
}

TEST(ExtractPicture, ColumnsSampleOnePositionEachScaledByTheTempo) {
  for (const int32_t tempo : {100, 200}) {
    SCOPED_TRACE(tempo);
    MixerDriver d;
    AddPositionTrack(d, 1000, 2, tempo);
    // A width of 1000 in 100 columns reads every 10th sample at tempo 100. At tempo 200 the same
    // width covers half as many samples, so column 1 reads sample 5 and the last one 500.
    const int16_t step = tempo == 100 ? 10 : 5;
    // With a height of 65536, a 16-bit sample's value is its own.
    for (const Picture& p : {TotalPicture(d.Mixer(), 1, 1000, 100, 65536),
                             TrackPicture(d.Mixer(), 1, 1, 1000, 100, 65536)}) {
      EXPECT_FALSE(p.failed);
      EXPECT_EQ(p.Left(), Every(step, step, 100));
      EXPECT_EQ(p.right.Items[1], -step / 2);
    }
  }
}

TEST(ExtractPicture, HeightScalesFullScaleToHalfThePicture) {
  MixerDriver d;
  d.Format(16, 1, 44100);
  WaveType wave = FlatWave(4, 1, 32767);
  // With a width of 4 in 2 columns, positions 2 and 4 are read, so one column shows the highest
  // sample and the other the lowest.
  wave.Left[3] = wave.Left[4] = -32768;
  d.AddTrack(wave, {.Positions = {{.Ticks = 0}}});
  for (const Picture& p :
       {TotalPicture(d.Mixer(), 1, 4, 2, 100), TrackPicture(d.Mixer(), 1, 1, 4, 2, 100)}) {
    EXPECT_EQ(p.Left(), (std::vector<int16_t>{50, -50}));
  }
  // The total is drawn from its sums, before any clipping.
  d.AddTrack(FlatWave(4, 1, 8192), {.Positions = {{.Ticks = 0}}});
  // 32767 + 8192 = 40959 scales to 62.5 less a little, hence 62, and -32768 + 8192 = -24576 to
  // -37.5, hence -38. Clipped sums could not pass 50.
  EXPECT_EQ(TotalPicture(d.Mixer(), 1, 4, 2, 100).Left(), (std::vector<int16_t>{62, -38}));
  // Mono: the total's right column array holds position 0 only, a track's is all 0.
  EXPECT_EQ(TotalPicture(d.Mixer(), 1, 4, 2, 100).right.Items.Upper(), 0);
  EXPECT_EQ(TrackPicture(d.Mixer(), 1, 1, 4, 2, 100).Right(), (std::vector<int16_t>{0, 0}));
}

TEST(ExtractPicture, TrackColumnsBetweenRunsOrPastTheEndStayZero) {
  MixerDriver d;
  d.Format(16, 1, 44100);
  WaveType wave = RampWave(100, 1, 1, 1);
  // The silence leaves two runs, 1 to 30 and 61 to 100.
  for (int32_t p = 31; p <= 60; ++p) wave.Left[p] = 0;
  d.AddTrack(wave, {.Positions = {{.Ticks = 0}}});
  // Columns at 10, 20, ..., 200.
  const Picture p = TrackPicture(d.Mixer(), 1, 1, 200, 20, 65536);
  // Column 3 reads position 30, the last before the gap; columns 4 to 6 fall on 40, 50 and 60
  // inside it, and from column 11 on they lie past the track's end.
  EXPECT_EQ(p.Left(), (std::vector<int16_t>{10, 20, 30, 0, 0, 0, 70, 80, 90, 100,
                                            0,  0,  0,  0, 0, 0, 0,  0,  0,  0}));
  // The total stops at its end.
  const Picture total = TotalPicture(d.Mixer(), 1, 200, 20, 65536);
  EXPECT_EQ(total.Left(), p.Left());
  // Starting beyond the track: all columns 0.
  EXPECT_EQ(TrackPicture(d.Mixer(), 1, 500, 200, 20, 65536).Left(), std::vector<int16_t>(20, 0));
}

TEST(ExtractPicture, RefusedRequests) {
  MixerDriver d;
  AddPositionTrack(d, 100);
  // A width of 1, a single column and a track number beyond the table are each refused.
  for (const Picture& p :
       {TotalPicture(d.Mixer(), 1, 1, 10, 100), TotalPicture(d.Mixer(), 1, 10, 1, 100),
        TrackPicture(d.Mixer(), 1, 1, 1, 10, 100), TrackPicture(d.Mixer(), 2, 1, 10, 10, 100)}) {
    EXPECT_TRUE(p.failed);
    EXPECT_EQ(p.left.Items.Upper(), 0);
    EXPECT_EQ(p.right.Items.Upper(), 0);
  }
  // A total that is not ready leaves the caller's arrays as they were.
  d.TrackData(1, {.Volume = 50, .Positions = {{.Ticks = 0}}});
  Picture p;
  // Lower 1 and the values 7 and 8 differ from a fresh Picture, so any write to the array would
  // show. Left() skips the 7.
  p.left = {.Lower = 1, .Items = NumberedArray<int16_t>{7, 8}};
  d.Mixer().ExtractPicTotal(1, 100, 10, 100, p.left, p.right, p.failed);
  EXPECT_TRUE(p.failed);
  EXPECT_EQ(p.left.Lower, 1);
  EXPECT_EQ(p.Left(), std::vector<int16_t>{8});
}

}  // namespace
