// Compaction and expansion of a wave's channels. Kept runs move as whole memory blocks.
#include "wave_core/wave_compact.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace wavecore {

namespace {

void CompactChannel(SampleArray& samples, int32_t length, NumberedArray<WaveSegType>& runs,
                    int32_t& run_count) {
  const int64_t n = std::min<int64_t>(length, samples.Upper());
  ChannelCompactor compactor(samples);
  if (n > 0) compactor.Feed(samples.data() + 1, n);
  samples.RedimPreserve(compactor.Kept());
  compactor.TakeRuns(runs, run_count);
}

// True when the runs place exactly the kept samples inside 1..length, in ascending order.
bool RunsFit(const NumberedArray<WaveSegType>& runs, int32_t run_count, int64_t kept,
             int32_t length) {
  if (run_count < 0 || run_count > runs.Upper()) return false;
  int64_t total = 0;
  int64_t previous_end = 0;
  for (int32_t r = 1; r <= run_count; ++r) {
    const WaveSegType& run = runs[r];
    if (run.SrcStart <= previous_end || run.SrcEnd < run.SrcStart || run.SrcEnd > length) {
      return false;
    }
    total += static_cast<int64_t>(run.SrcEnd) - run.SrcStart + 1;
    previous_end = run.SrcEnd;
  }
  return total == kept;
}

// False when the runs do not fit; the channel is then left as it was.
bool ExpandChannel(SampleArray& samples, int32_t length, const NumberedArray<WaveSegType>& runs,
                   int32_t run_count) {
  const int64_t kept = std::max<int64_t>(samples.Upper(), 0);
  if (kept >= length) return true;
  if (!RunsFit(runs, run_count, kept, length)) return false;
  SampleArray whole(length);
  int64_t from = 1;
  for (int32_t r = 1; r <= run_count; ++r) {
    const WaveSegType& run = runs[r];
    const int64_t count = static_cast<int64_t>(run.SrcEnd) - run.SrcStart + 1;
    std::memcpy(whole.data() + run.SrcStart, samples.data() + from,
                static_cast<std::size_t>(count) * sizeof(Sample));
    from += count;
  }
  samples = std::move(whole);
  return true;
}

enum Seek : bool { kSilent = false, kSounding = true };

// The first position from i on whose sample is 0 (kSilent) or not 0 (kSounding), or count. Whole
// blocks are tested first in a loop of fixed length that the compiler vectorises, as sound and
// silence both come in long stretches.
template <Seek seek>
int64_t NextWhere(const Sample* a, int64_t i, int64_t count) {
  constexpr int64_t kBlock = 32;
  for (; i + kBlock <= count; i += kBlock) {
    int32_t found = 0;
    for (int64_t k = 0; k < kBlock; ++k) found += (a[i + k] != 0) == seek;
    if (found != 0) break;
  }
  while (i < count && (a[i] != 0) != seek) ++i;
  return i;
}

}  // namespace

void ChannelCompactor::Feed(const Sample* a, int64_t count) {
  int64_t i = 0;
  while (i < count) {
    // Position i is kept when it or the one before it is not 0.
    if (!(i == 0 ? last_sounds_ : a[i - 1] != 0)) {
      i = NextWhere<kSounding>(a, i, count);
      if (i == count) break;
    }
    // The kept stretch ends at the first zero followed by another zero, or at the feed's end.
    int64_t end = NextWhere<kSilent>(a, i, count);
    while (end + 1 < count && a[end + 1] != 0) end = NextWhere<kSilent>(a, end + 1, count);
    end = std::min(end, count - 1);
    const int64_t start = fed_ + i + 1;
    if (!runs_.empty() && runs_.back().SrcEnd == start - 1) {
      runs_.back().SrcEnd = static_cast<int32_t>(fed_ + end + 1);  // goes on from the last feed
    } else {
      runs_.push_back({.SrcStart = static_cast<int32_t>(start),
                       .SrcEnd = static_cast<int32_t>(fed_ + end + 1),
                       .DestIndex = static_cast<int32_t>(kept_ + 1)});
    }
    const int64_t kept = end - i + 1;
    if (kept_ + kept > dest_.Upper()) throw AppError(ErrorNumber::SubscriptOutOfRange);
    // Never overlaps wrongly: the destination is never after the source.
    std::memmove(dest_.data() + kept_ + 1, a + i, static_cast<std::size_t>(kept) * sizeof(Sample));
    kept_ += kept;
    i = end + 1;
  }
  if (count > 0) last_sounds_ = a[count - 1] != 0;
  fed_ += count;
}

void ChannelCompactor::TakeRuns(NumberedArray<WaveSegType>& runs, int32_t& run_count) const {
  runs.Redim(static_cast<int64_t>(runs_.size()));
  std::copy(runs_.begin(), runs_.end(), runs.data() + 1);
  run_count = static_cast<int32_t>(runs_.size());
}

void Wave_Compact(WaveType& wave) {
  CompactChannel(wave.Left, wave.Length, wave.LeftSegs, wave.LeftSegCount);
  if (wave.Channels == 2)
    CompactChannel(wave.Right, wave.Length, wave.RightSegs, wave.RightSegCount);
  wave.Compacted = true;
}

void Wave_Expand(WaveType& wave) {
  bool ok = ExpandChannel(wave.Left, wave.Length, wave.LeftSegs, wave.LeftSegCount);
  if (ok && wave.Channels == 2) {
    ok = ExpandChannel(wave.Right, wave.Length, wave.RightSegs, wave.RightSegCount);
  }
  wave.Compacted = false;
  if (!ok) {
    wave.Length = 0;
    wave.Left.Redim(0);
    wave.Right.Redim(0);
    wave.LeftSegs.Clear();
    wave.RightSegs.Clear();
    wave.LeftSegCount = 0;
    wave.RightSegCount = 0;
  }
}

}  // namespace wavecore
