// Running 32-bit sums of placed samples, and the sums clipped back into samples: the inner loops
// of the mixes that place waves on one timeline (the renderer's mix and the mixing server's
// track render).
#pragma once

#include <cstdint>

#include "wave_core/sample_range.h"
#include "wave_core/wave.h"

namespace wavecore {

// What one placement can add to a sum at most: |gain| x a full-scale sample, and the half
// that rounding may add. Sums of placements whose bounds add up to at most INT32_MAX stay
// within 32 bits.
inline double Sums_PlacementBound(double gain) {
  return (gain < 0 ? -gain : gain) * 32768 + 1;
}

// sums[k] = gain x samples[k] + sums[k], rounded halves to even, for k = 0..count-1. The caller
// keeps the sums within 32 bits (Sums_PlacementBound). A gain of 1 adds each sample as it is,
// a gain of 0 adds nothing: the rounding would change neither.
void Sums_AddScaled(const Sample* samples, int64_t count, float gain, int32_t* sums);

// out[k] = sums[k] held to the bounds (the upper bound first, then the lower one, so that
// crossed bounds give the lower), then to the 16-bit sample, for k = 0..count-1.
void Sums_Clip(const int32_t* sums, int64_t count, SampleRange bounds, Sample* out);

}  // namespace wavecore
