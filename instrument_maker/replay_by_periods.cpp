// Re-synthesis of a stored wave period by period.
#include "instrument_maker/replay_by_periods.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "instrument_maker/resize_curve.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

// Rebuilds a wave from its marked periods. ReplayByPeriods expands a copy, has CutPeriods slice
// the left channel, then walks the periods: the time point at the current position sets speed,
// volume and stretch, Resample makes the period at its new length, and whole copies of it are
// appended to one joined buffer. The recorded start of each copy then guides the smoothing of the
// junctions, which has to wait until the neighbours on both sides exist.
struct SourcePeriod {
  NumberedArray<int32_t> Samples;  // 1..length
  uint8_t MarkKind = 0;
};

std::vector<SourcePeriod> CutPeriods(const WaveType& sample,
                                     const NumberedArray<WavMarkType>& marks) {
  std::vector<SourcePeriod> periods;
  const int64_t m = marks.Upper();
  auto cut = [&](int32_t a, int32_t end, uint8_t kind) {
    SourcePeriod period{.Samples = NumberedArray<int32_t>(end - a + 1), .MarkKind = kind};
    for (int32_t s = a; s <= end; ++s) period.Samples[s - a + 1] = sample.Left[s];
    periods.push_back(std::move(period));
  };
  // Each period runs from its mark to the sample before the next, so marks at 1, 101 and 201 give
  // 1..100 and 101..200. The last mark only ends a period. Pairs out of order or outside the wave
  // are skipped.
  for (int64_t i = 1; i <= m - 1; ++i) {
    const int32_t a = marks[i].Position;
    const int32_t b = marks[i + 1].Position;
    if (int64_t{b} - a < 1 || a < 1 || b > sample.Length) continue;
    cut(a, b - 1, marks[i].MarkKind);
  }
  // When the only pair of marks was rejected, the wave from the first mark to its end becomes one
  // period, of kind 1 so that its length is kept.
  if (periods.empty() && m == 2 && marks[1].Position >= 1 && marks[1].Position <= sample.Length) {
    cut(marks[1].Position, sample.Length, 1);
  }
  return periods;
}

// The period at new_length samples and volume, held within max_sample.
std::vector<int32_t> Resample(const NumberedArray<int32_t>& period, int32_t new_length,
                              double volume, double max_sample) {
  const int32_t len = static_cast<int32_t>(period.Upper());
  std::vector<int32_t> out(static_cast<size_t>(new_length) + 1);
  if (new_length > len) {
    NumberedArray<int32_t> stretched;
    ResizeCurve(period, stretched, new_length);
    for (int32_t s = 1; s <= new_length; ++s) out[s] = RoundLong(stretched[s] * volume);
  } else {
    for (int32_t s = 1; s <= new_length; ++s) {
      // Shortening picks single samples rather than averaging: 4 samples cut to 2 read samples 2
      // and 4. The last output sample is always the period's last.
      const int32_t from =
          new_length < len ? RoundLong(static_cast<double>(s) / new_length * len) : s;
      out[s] = RoundLong(period[from] * volume);
    }
  }
  int32_t largest = 0, smallest = 0;
  for (int32_t s = 1; s <= new_length; ++s) {
    largest = std::max(largest, out[s]);
    smallest = std::min(smallest, out[s]);
  }
  const double peak = std::max(largest, -smallest);
  // The whole period is scaled down instead of clipping its peaks, which keeps its shape. At 16
  // bits the limit is 32767, so a peak of 40000 scales every sample by about 0.82. The later cast
  // to int16_t relies on this limit.
  if (peak > max_sample) {
    for (int32_t s = 1; s <= new_length; ++s) out[s] = RoundLong(out[s] * (max_sample / peak));
  }
  return out;
}

}  // namespace

WaveType ReplayByPeriods(MakeContext& context, const WaveType& Sample,
                         const NumberedArray<WavMarkType>& Marks,
                         const NumberedArray<ReplayPointType>& Points, double Speed, float Duration,
                         bool LoopPeriods) {
  if (Points.Upper() != kTimePointTop || Marks.Upper() == 1) return Sample;
  std::vector<ReplayPointType> points(kTimePointTop + 2);
  for (int i = 1; i <= kTimePointTop; ++i) points[i] = Points[i];
  // Early positions round to index 0, which has no time point of its own and so takes that of
  // point 1.
  points[0] = points[1];
  points[kTimePointTop + 1] = points[kTimePointTop];

  WaveType sample = Sample;
  ExpandWave(sample);
  const std::vector<SourcePeriod> periods = CutPeriods(sample, Marks);
  if (periods.empty()) throw AppError(ErrorNumber::SubscriptOutOfRange);

  const double max_sample = std::pow(256.0, sample.Bits / 8) / 2 - 1;
  const int32_t target = CheckedFrameCount(
      context, RoundEven(static_cast<double>(Duration) * sample.SampleRate), sample.Channels);
  if (target == 0) throw AppError(ErrorNumber::DivisionByZero);

  // The joined periods, and where each result period starts in them.
  std::vector<int16_t> joined(1);
  std::vector<int64_t> starts;
  int64_t position = 0;
  double carry = 0;
  size_t current = 0;
  for (;;) {
    // The position is turned into a time point: halfway to target gives point 100. The loop ends
    // once position passes target, which keeps the index from going above 200.
    const ReplayPointType& point =
        points[static_cast<size_t>(RoundLong(200.0 * static_cast<double>(position) / target))];
    const double speed = point.SpeedPercent / 100.0;
    const double volume = point.VolumePercent / 100.0;
    const double stretch = point.StretchPercent / 100.0;
    const SourcePeriod& period = periods[current];
    const int32_t len = static_cast<int32_t>(period.Samples.Upper());
    // Kind 1 ignores both speeds and keeps its length. For other kinds a speed of 125 percent with
    // Speed 1 turns 100 samples into 80.
    const int32_t new_length = period.MarkKind == 1 ? len : RoundLong(len / (speed * Speed));
    // A period of no samples could never be placed: neither copied nor moving time on.
    if (new_length <= 0) throw AppError(ErrorNumber::DivisionByZero);
    const std::vector<int32_t> made = Resample(period.Samples, new_length, volume, max_sample);

    double covered;
    int64_t copies;
    // Kind 3 is placed exactly once whatever the stretch, and leaves the carry as it was.
    if (period.MarkKind == 3) {
      covered = new_length;
      copies = 1;
    } else {
      // Only whole copies can be placed, so the time they miss or overshoot is carried to the next
      // period. With 100 samples resampled to 80 at stretch 1, the first period covers 100, gives
      // one copy and carries 20; the next covers 120, gives two copies and carries -40.
      covered = carry + stretch * len;
      copies = static_cast<int64_t>(RoundEven(covered / new_length));
      carry = covered - static_cast<double>(copies) * new_length;
    }
    position = static_cast<int64_t>(RoundEven(static_cast<double>(position) + covered));
    for (int64_t c = 0; c < copies; ++c) {
      // Element 0 of joined is a placeholder, so its size before the copy is appended is the index
      // of the copy's first sample.
      starts.push_back(static_cast<int64_t>(joined.size()));
      for (int32_t s = 1; s <= new_length; ++s) joined.push_back(static_cast<int16_t>(made[s]));
    }
    // Long and short periods in turn can step the position back while the joined periods grow:
    // no replay that sounds needs more than twice its length.
    if (static_cast<double>(joined.size()) > 2.0 * target) break;
    if (++current == periods.size()) {
      if (!LoopPeriods) break;
      current = 0;
    }
    if (position > target) break;
  }

  // Junctions, from the one after the second result period on.
  for (size_t b = 1; b + 1 < starts.size(); ++b) {
    const int64_t next_start = starts[b + 1];
    const int64_t next_length =
        (b + 2 < starts.size() ? starts[b + 2] : static_cast<int64_t>(joined.size())) - next_start;
    const int64_t length = next_start - starts[b];
    // A period of one sample has no sample before its last.
    if (next_length <= 2 || length < 2) continue;
    // The last sample before the junction and the first after it are replaced by points on a line
    // between their outer neighbours: with p at 0 and q at 300 they become 100 and 200.
    const int32_t p = joined[static_cast<size_t>(next_start - 2)];
    const int32_t q = joined[static_cast<size_t>(next_start + 1)];
    const int32_t d = RoundLong((q - p) / 3.0);
    joined[static_cast<size_t>(next_start - 1)] = RoundInteger(p + d);
    joined[static_cast<size_t>(next_start)] = RoundInteger(p + 2.0 * d);
  }

  WaveType out;
  out.Bits = sample.Bits;
  out.Channels = sample.Channels;
  out.SampleRate = sample.SampleRate;
  // The length is what the joined periods came to, which can differ from target; the placeholder
  // is not counted.
  out.Length = Narrow<int32_t>(static_cast<int64_t>(joined.size()) - 1);
  out.Left.Redim(out.Length);
  std::copy(joined.begin() + 1, joined.end(), out.Left.data() + 1);
  if (sample.Channels == 2) out.Right = out.Left;
  return out;
}

}  // namespace warpwheel
