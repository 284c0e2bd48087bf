// The volume-and-pan envelope, applied through the runs so a compacted wave stays compacted.
#include "instrument_maker/vol_pan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

struct EnvelopePoint {
  int32_t Position = 0;  // sample position in the wave
  int32_t Level = 0;     // percent
  // Tenths of a full swing: left is scaled by 1 - Pan / 10 and right by 1 + Pan / 10, so 5 gives
  // 0.5 and 1.5. Mono waves ignore it.
  int32_t Pan = 0;
};

// One channel's runs with the offset of each: kept sample of position t in run k is t - off(k).
struct ChannelRuns {
  // Borrowed from the wave, whose run list must stay in place while this is in use.
  const NumberedArray<WaveSegType>* Segs = nullptr;
  int32_t Count = 0;
  std::vector<int64_t> Offsets;  // 1..Count
  int64_t Kept = 0;
};

// The runs of a channel, checked against its kept samples.
ChannelRuns RunsOf(const NumberedArray<WaveSegType>& segs, int32_t count,
                   const SampleArray& samples) {
  ChannelRuns runs{.Segs = &segs, .Count = count, .Offsets = std::vector<int64_t>(count + 1)};
  int64_t previous_end = 0;
  for (int32_t k = 1; k <= count; ++k) {
    const WaveSegType& run = segs[k];
    // Runs must start at 1 or later, ascend and not overlap; the forward-only search in
    // RampChannel relies on that order.
    if (run.SrcStart <= previous_end || run.SrcEnd < run.SrcStart) {
      throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    // The offset grows by the gap before each run: runs 1..100 and 151..200 get 0 and 50, so
    // position 151 is kept sample 101.
    runs.Offsets[k] = runs.Offsets[k - 1] + run.SrcStart - previous_end - 1;
    runs.Kept += static_cast<int64_t>(run.SrcEnd) - run.SrcStart + 1;
    previous_end = run.SrcEnd;
  }
  // RampChannel indexes the samples through a bare pointer, so this check is what bounds its
  // reads.
  if (runs.Kept > samples.Upper()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return runs;
}

// Positions pa..pb of one channel ramp from gain a to gain b; the run search starts before run 1.
void RampChannel(const ChannelRuns& runs, const SampleArray& samples, std::vector<int32_t>& work,
                 int32_t pa, int32_t pb, double ga, double gb, int32_t& greatest, int32_t& least) {
  const bool width = pa != pb;
  const double slope = width ? (gb - ga) / (static_cast<double>(pb) - pa) : 0;
  const Sample* s = samples.data();
  int32_t seg = 0;
  for (int64_t t = pa; t <= pb; ++t) {
    while (seg == 0 || t > (*runs.Segs)[seg].SrcEnd) {
      if (++seg > runs.Count) return;
    }
    const WaveSegType& run = (*runs.Segs)[seg];
    if (t < run.SrcStart) {
      // Jumps over the dropped gap; the gain below still follows the position, so the ramp
      // advances across the gap.
      t = run.SrcStart;
      if (t > pb) return;
    }
    const int64_t kept = t - runs.Offsets[seg];
    const double gain = width ? ga + static_cast<double>(t - pa) * slope : gb;
    const int32_t v = RoundLong(s[kept] * gain);
    // Computed from the unchanged samples and assigned, not multiplied in, so the end point shared
    // by two neighbouring ramps is not scaled twice.
    work[kept] = v;
    greatest = std::max(greatest, v);
    least = std::min(least, v);
  }
}

}  // namespace

int32_t ColumnLevelPercent(int32_t volume) {
  // The exponential adds little at low volumes and takes over at high ones: volume 0 gives 57,
  // volume 25 gives 122.
  return CLng(std::pow(1.08, static_cast<double>(volume) + 25) + volume + 50);
}

WaveType ApplyVolPan(MakeContext& context, WaveType Wave, float /*Timing*/,
                     const NumberedArray<VolPanColumnType>& Columns) {
  const int32_t length = Wave.Length;
  const int64_t n = Columns.Upper();
  if (length == 0 || n <= 0) return Wave;
  const bool stereo = Wave.Channels == 2;
  if (!Wave.Compacted) {
    // One run over the whole wave lets plain and compacted waves share the path below. Element 0
    // is a filler, as runs count from 1.
    Wave.LeftSegs = {WaveSegType{}, WaveSegType{.SrcStart = 1, .SrcEnd = length, .DestIndex = 1}};
    Wave.LeftSegCount = 1;
    if (stereo) {
      Wave.RightSegs = Wave.LeftSegs;
      Wave.RightSegCount = 1;
    }
  }

  // Sorted by position by neighbour exchanges: equal positions keep their order.
  std::vector<VolPanColumnType> columns(Columns.begin() + 1, Columns.end());
  // Two columns at one position make a sudden change of level, and their order decides which level
  // comes first, so the sort has to be stable.
  std::stable_sort(
      columns.begin(), columns.end(),
      [](const VolPanColumnType& a, const VolPanColumnType& b) { return a.Position < b.Position; });
  std::vector<EnvelopePoint> points;
  for (const VolPanColumnType& column : columns) {
    const int32_t product = Narrow<int32_t>(static_cast<int64_t>(length) * column.Position);
    points.push_back({.Position = CLng(product / 100.0),
                      .Level = ColumnLevelPercent(column.Volume),
                      .Pan = column.Pan});
  }
  // With two or more columns the outermost points move to the first and last sample, so the ramps
  // span the whole length; positions left out would be stored as 0.
  points.front().Position = 1;
  points.back().Position = length;

  const ChannelRuns left = RunsOf(Wave.LeftSegs, Wave.LeftSegCount, Wave.Left);
  ChannelRuns right;
  if (stereo) right = RunsOf(Wave.RightSegs, Wave.RightSegCount, Wave.Right);
  RequireMemory(context, static_cast<double>(left.Kept + right.Kept) * 4);
  std::vector<int32_t> left_work(static_cast<std::size_t>(left.Kept) + 1);
  std::vector<int32_t> right_work(static_cast<std::size_t>(right.Kept) + 1);
  if (context.StopMaking) return EmptyWave();

  int32_t greatest = 0;
  int32_t least = 0;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const EnvelopePoint& a = points[k];
    const EnvelopePoint& b = points[k + 1];
    const double la = a.Level / 100.0;
    const double lb = b.Level / 100.0;
    if (!stereo) {
      RampChannel(left, Wave.Left, left_work, a.Position, b.Position, la, lb, greatest, least);
      continue;
    }
    RampChannel(left, Wave.Left, left_work, a.Position, b.Position, la * (1 - a.Pan / 10.0),
                lb * (1 - b.Pan / 10.0), greatest, least);
    RampChannel(right, Wave.Right, right_work, a.Position, b.Position, la * (1 + a.Pan / 10.0),
                lb * (1 + b.Pan / 10.0), greatest, least);
  }
  if (context.StopMaking) return EmptyWave();

  const int32_t full_scale = CLng(std::pow(256.0, Wave.Bits / 8.0) / 2 - 1);
  // Taken in 64 bits, since the lowest int32_t has no positive counterpart in 32.
  const int64_t peak = std::max<int64_t>(greatest, -static_cast<int64_t>(least));
  // The wave is only ever scaled down: at 16 bits a peak of 40000 gives 32767 / 40000, about
  // 0.819. Both channels share the ratio, which keeps the pan balance.
  const double ratio = full_scale < peak ? static_cast<double>(full_scale) / peak : 1.0;
  auto store = [&](SampleArray& samples, const std::vector<int32_t>& work, int64_t kept) {
    Sample* s = samples.data();
    for (int64_t i = 1; i <= kept; ++i) s[i] = RoundInteger(work[i] * ratio);
  };
  store(Wave.Left, left_work, left.Kept);
  if (stereo) store(Wave.Right, right_work, right.Kept);
  return Wave;
}

}  // namespace warpwheel
