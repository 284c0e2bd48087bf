// Cutting a range out of a compacted wave along its runs.
#include "mixer_server/wave_cut_range.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/numbers.h"
#include "wave_core/wave_compact.h"

namespace blendrick {

using namespace platform;
using namespace wavecore;

namespace {

// Walks one channel's runs in order, intersects each with the asked range, and gathers the samples
// and shortened runs in vectors first, because the output arrays can be sized only once the total
// is known. Wave_CutRange does this for each channel on its own, so left and right may end with
// different runs. A range that meets no run gives no samples and a run count of 0, which stands
// for silence.
void CutChannel(const SampleArray& kept, const NumberedArray<WaveSegType>& runs, int32_t run_count,
                int32_t from_pos, int32_t to_pos, SampleArray& out_kept,
                NumberedArray<WaveSegType>& out_runs, int32_t& out_count) {
  std::vector<WaveSegType> found;
  std::vector<Sample> samples;
  int64_t passed = 0;  // kept samples of the runs before the current one
  for (int32_t r = 1; r <= run_count; ++r) {
    const WaveSegType& run = runs[r];
    const int64_t length = int64_t{run.SrcEnd} - run.SrcStart + 1;
    if (run.SrcEnd >= from_pos && run.SrcStart <= to_pos) {
      const int32_t first = std::max(run.SrcStart, from_pos);
      const int32_t last = std::min(run.SrcEnd, to_pos);
      // Kept samples lie back to back from element 1: with 10 passed, a run 101..120 and from_pos
      // 105, copying starts at 10 + 4 + 1 = 15.
      const int64_t at = passed + (first - run.SrcStart) + 1;
      const int64_t count = int64_t{last} - first + 1;
      // Runs that claim more samples than the channel holds end in an error before anything is
      // read past its end.
      if (at + count - 1 > kept.Upper()) throw AppError(ErrorNumber::SubscriptOutOfRange);
      samples.insert(samples.end(), kept.data() + at, kept.data() + at + count);
      const int64_t shift = int64_t{from_pos} - 1;
      found.push_back(
          {.SrcStart = Narrow<int32_t>(first - shift), .SrcEnd = Narrow<int32_t>(last - shift)});
    }
    // Runs outside the range count too, since their samples still take up room in kept.
    passed += length;
  }
  out_kept.Redim(static_cast<int64_t>(samples.size()));
  std::copy(samples.begin(), samples.end(), out_kept.data() + 1);
  out_runs.Redim(static_cast<int64_t>(found.size()));
  std::copy(found.begin(), found.end(), out_runs.data() + 1);
  out_count = static_cast<int32_t>(found.size());
}

}  // namespace

WaveType Wave_CutRange(WaveType& wave, int32_t from_pos, int32_t to_pos) {
  if (!wave.Compacted) Wave_Compact(wave);
  WaveType cut;
  cut.Bits = wave.Bits;
  cut.Channels = wave.Channels;
  cut.SampleRate = wave.SampleRate;
  cut.Compacted = true;
  cut.Length = Narrow<int32_t>(int64_t{to_pos} - from_pos + 1);
  CutChannel(wave.Left, wave.LeftSegs, wave.LeftSegCount, from_pos, to_pos, cut.Left, cut.LeftSegs,
             cut.LeftSegCount);
  if (wave.Channels == 2) {
    CutChannel(wave.Right, wave.RightSegs, wave.RightSegCount, from_pos, to_pos, cut.Right,
               cut.RightSegs, cut.RightSegCount);
  } else {
    cut.Right.Redim(0);
    cut.RightSegs.Redim(0);
  }
  return cut;
}

}  // namespace blendrick
