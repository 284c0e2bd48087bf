// The volume-and-pan envelope: gains in straight lines between columns, then one common scale.
#include "composer/engine/effect_volpan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "composer/engine/effect_run.h"
#include "composer/engine/output_format.h"
#include "platform/numbers.h"
#include "wave_core/wave_convert.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// A column turned into a sample position and a gain percentage.
struct EnvelopePoint {
  int64_t Position;  // sample position; may lie outside 1..Length before the segments limit it
  int32_t Gain;      // percent
  int32_t Pan;       // -10 full left .. 10 full right
};

// Gains at the two ends of a segment for one channel: the column gain times the pan factor
// (side -1 for the left channel, +1 for the right, 0 for mono).
double EndGain(const EnvelopePoint& point, int side) {
  const double gain = point.Gain / 100.0;
  if (side == 0) return gain;
  return gain * (1.0 + side * (point.Pan / 10.0));
}

// The envelope's columns in position order (a stable sort: equal positions keep their order),
// as sample positions, the first at sample 1 and the last at the wave's end.
std::vector<EnvelopePoint> EnvelopeOf(const VolPanEffectType& effect, int32_t length) {
  const int64_t n = std::max<int64_t>(0, effect.Columns.Upper());
  std::vector<VolPanColumnType> columns;
  for (int64_t i = 1; i <= n; ++i) columns.push_back(effect.Columns[i]);
  std::stable_sort(columns.begin(), columns.end(),
                   [](const auto& a, const auto& b) { return a.Position < b.Position; });
  std::vector<EnvelopePoint> points;
  for (const VolPanColumnType& column : columns) {
    // Formed in 64 bits: long waves times 100 % no longer fit in 32.
    const double exact = static_cast<double>(int64_t{length} * column.Position) / 100.0;
    points.push_back({.Position = static_cast<int64_t>(RoundEven(exact)),
                      .Gain = VolPan_GainPercent(column.Volume),
                      .Pan = column.Pan});
  }
  points.front().Position = 1;
  points.back().Position = length;
  return points;
}

// Writes one segment of one channel into its accumulator and widens the peak range.
void WriteSegment(const EnvelopePoint& from, const EnvelopePoint& to, int side,
                  const Sample* samples, int32_t* accumulator, int32_t length, int32_t& highest,
                  int32_t& lowest) {
  const double a = EndGain(from, side);
  const double b = EndGain(to, side);
  const int64_t width = to.Position - from.Position;
  // Two columns on the same sample make a segment without width; its one sample takes the
  // start gain.
  const double slope = width == 0 ? 0.0 : (b - a) / static_cast<double>(width);
  const int64_t start = std::clamp<int64_t>(from.Position, 1, length);
  const int64_t end = std::clamp<int64_t>(to.Position, 1, length);
  for (int64_t j = start; j <= end; ++j) {
    const double gain = slope * static_cast<double>(j - start) + a;
    const int32_t value = CLng(samples[j] * gain);
    accumulator[j] = value;
    highest = std::max(highest, value);
    lowest = std::min(lowest, value);
  }
}

}  // namespace

int32_t VolPan_GainPercent(int32_t volume_step) {
  return CLng(std::pow(1.08, volume_step + 25.0) + volume_step + 50.0);
}

WaveType Effect_VolPan(const WaveType& wave, const VolPanEffectType& effect, RenderBudget* budget) {
  return Effect_Run("volume-and-pan", wave, budget, [&](WaveType work) {
    const int64_t n = std::max<int64_t>(0, effect.Columns.Upper());
    if (work.Length == 0 || n == 0) return Wave_NewEmpty();
    bool panned = false;
    for (int64_t i = 1; i <= n; ++i) panned = panned || effect.Columns[i].Pan != 0;
    // A stereo copy of a mono working copy, and the gains' sums of every channel beside it.
    const int32_t channels = work.Channels == 1 && !panned ? 1 : 2;
    const WaveHold sums_hold(budget, work.Length, channels, work.Bits,
                             (channels > work.Channels ? sizeof(Sample) : 0) + sizeof(int32_t));
    if (work.Channels == 1 && panned) work = Wave_SetChannels(work, 2);

    const int32_t length = work.Length;
    const std::vector<EnvelopePoint> points = EnvelopeOf(effect, length);
    const bool stereo = work.Channels == 2;
    std::vector<int32_t> left(static_cast<std::size_t>(length) + 1);
    std::vector<int32_t> right(stereo ? left.size() : 0);
    int32_t highest = 0;
    int32_t lowest = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (stereo) {
        WriteSegment(points[i], points[i + 1], -1, work.Left.data(), left.data(), length, highest,
                     lowest);
        WriteSegment(points[i], points[i + 1], +1, work.Right.data(), right.data(), length, highest,
                     lowest);
      } else {
        WriteSegment(points[i], points[i + 1], 0, work.Left.data(), left.data(), length, highest,
                     lowest);
      }
    }

    // One scale for the whole wave and both channels, so the loudest sample sits at full scale.
    const int32_t full_scale = (1 << (work.Bits - 1)) - 1;
    const int64_t peak = std::max<int64_t>(highest, -int64_t{lowest});
    const double scale = peak > full_scale ? static_cast<double>(full_scale) / peak : 1.0;
    // The scaled samples go into the working copy's own arrays, so a long wave is not held a
    // third time.
    auto scale_into = [&](const std::vector<int32_t>& accumulator, SampleArray& out) {
      out.RedimUnfilled(length);
      out[0] = 0;
      for (int32_t j = 1; j <= length; ++j) {
        out[j] = static_cast<Sample>(RoundEven(accumulator[j] * scale));
      }
    };
    scale_into(left, work.Left);
    if (stereo) {
      scale_into(right, work.Right);
    } else {
      work.Right.Redim(0);
    }
    work.Compacted = false;
    work.LeftSegs.Clear();
    work.RightSegs.Clear();
    work.LeftSegCount = 0;
    work.RightSegCount = 0;
    return work;
  });
}

}  // namespace songloom
