// The sample loops of the mixes.
#include "wave_core/sample_sums.h"

#include <algorithm>

namespace wavecore {

// Adds gain-scaled samples into 32-bit running sums and narrows the sums to samples in a separate
// step, so overlapping placements can add up beyond 16 bits before clipping.
SAMPLE_LOOP_CLONES void Sums_AddScaled(const Sample* samples, int64_t count, float gain,
                                       int32_t* sums) {
  if (gain == 1.0f) {
    for (int64_t k = 0; k < count; ++k) sums[k] += samples[k];
  } else if (gain != 0.0f) {
    const double g = gain;
    for (int64_t k = 0; k < count; ++k) {
      // The running sum is rounded too: gain 0.5, sample 5 and sum 10 give 12.5, stored as 12.
      sums[k] = static_cast<int32_t>(RoundHalfEvenBounded(g * samples[k] + sums[k]));
    }
  }
}

SAMPLE_LOOP_CLONES void Sums_Clip(const int32_t* sums, int64_t count, SampleRange bounds,
                                  Sample* out) {
  for (int64_t k = 0; k < count; ++k) {
    int32_t v = sums[k];
    v = v > bounds.Max ? bounds.Max : v;
    v = v < bounds.Min ? bounds.Min : v;
    out[k] = static_cast<Sample>(std::clamp(v, -32768, 32767));
  }
}

}  // namespace wavecore
