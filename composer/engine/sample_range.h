// The sample range of a sample size, and rounding a computed value into it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "composer/engine/wave.h"

// The bounds a sample of a wave may take: 8 bits give -128..127, every other size
// -32768..32767. Scaled by a trim height, the bounds may be narrower.
struct SampleRange {
  int32_t Min = -32768;
  int32_t Max = 32767;
};

inline SampleRange SampleRangeOf(int32_t bits) {
  return bits == 8 ? SampleRange{.Min = -128, .Max = 127} : SampleRange{};
}

// Nearest whole number (halves to even), then held to the range. Values far outside any sample
// range (an infinity included) end at a bound; NaN cannot arise from sample arithmetic.
inline Sample RoundClip(double value, SampleRange range) {
  const double r = std::nearbyint(value);
  return static_cast<Sample>(std::clamp(r, double{range.Min}, double{range.Max}));
}
