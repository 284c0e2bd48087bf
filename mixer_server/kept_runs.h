// The kept samples of one channel of a compacted wave, read along its runs without expanding it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/numbered_array.h"
#include "wave_core/wave.h"

namespace blendrick {

using namespace platform;
using namespace wavecore;

// Calls visit(position, samples, count) for each part of a run that lies in positions from..to,
// in order: count kept samples from samples on, the first at position. The runs must be as the
// compactor makes them (in order, apart, each with its DestIndex into kept), so the first run
// reaching from is found by halving.
template <typename Visit>
void ForKeptIn(const SampleArray& kept, const NumberedArray<WaveSegType>& runs, int32_t run_count,
               int64_t from, int64_t to, Visit visit) {
  const WaveSegType* first = runs.data() + 1;
  const WaveSegType* end = first + run_count;
  const WaveSegType* run =
      std::partition_point(first, end, [from](const WaveSegType& r) { return r.SrcEnd < from; });
  for (; run != end && run->SrcStart <= to; ++run) {
    const int64_t start = std::max<int64_t>(run->SrcStart, from);
    const int64_t stop = std::min<int64_t>(run->SrcEnd, to);
    visit(start, kept.data() + run->DestIndex + (start - run->SrcStart),
          static_cast<int32_t>(stop - start + 1));
  }
}

}  // namespace blendrick
