// Compaction and expansion of a wave's channels. Kept runs move as whole memory blocks.
#include "composer/engine/wave_compact.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

void CompactChannel(SampleArray& samples, int32_t length, NumberedArray<WaveSegType>& runs,
                    int32_t& run_count) {
  const int64_t n = std::min<int64_t>(length, samples.Upper());
  std::vector<WaveSegType> found;
  int64_t kept = 0;
  if (n > 0) {
    Sample* a = samples.data();
    int64_t i = 1;
    while (i <= n) {
      while (i <= n && a[i] == 0) ++i;
      if (i > n) break;
      // The run ends at the first zero followed by another zero, or at the wave's end.
      int64_t end = i;
      while (end < n && !(a[end] == 0 && a[end + 1] == 0)) ++end;
      const int64_t count = end - i + 1;
      found.push_back({.SrcStart = static_cast<int32_t>(i),
                       .SrcEnd = static_cast<int32_t>(end),
                       .DestIndex = static_cast<int32_t>(kept + 1)});
      // Never overlaps wrongly: the destination is never after the source.
      std::memmove(a + kept + 1, a + i, static_cast<std::size_t>(count) * sizeof(Sample));
      kept += count;
      i = end + 1;
    }
  }
  samples.RedimPreserve(kept);
  runs.Redim(static_cast<int64_t>(found.size()));
  std::copy(found.begin(), found.end(), runs.data() + 1);
  run_count = static_cast<int32_t>(found.size());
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

}  // namespace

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
