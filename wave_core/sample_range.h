// The sample range of a sample size, and rounding a computed value into it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/app_error.h"
#include "wave_core/wave.h"

namespace wavecore {

using namespace platform;

// The bounds a sample of a wave may take: 8 bits give -128..127, every other size
// -32768..32767. Scaled by a trim height, the bounds may be narrower.
struct SampleRange {
  int32_t Min = -32768;
  int32_t Max = 32767;
};

inline SampleRange SampleRangeOf(int32_t bits) {
  return bits == 8 ? SampleRange{.Min = -128, .Max = 127} : SampleRange{};
}

// Marks a sample loop to be compiled twice, for processors with AVX2 and for all others, the one
// to run chosen when the program starts. The results are the same either way: the loops hold
// only exactly rounded arithmetic, and floating-point contraction is off.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SAMPLE_LOOP_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SAMPLE_LOOP_CLONES
#endif

// Nearest whole number, halves to even, for a value known to lie within +-2^51 (a sum of
// samples with bounded gains): adding and taking away 1.5 x 2^52 leaves no fraction bits, so the
// addition itself rounds. No branch and no library call, so sample loops vectorise.
inline double RoundHalfEvenBounded(double value) {
  constexpr double kShift = 0x1.8p52;
  return (value + kShift) - kShift;
}

// Nearest whole number, halves to even, as std::nearbyint in the default rounding mode but
// without a library call in the sample loops for values below 2^51.
inline double RoundHalfEven(double value) {
  return std::fabs(value) < 0x1p51 ? RoundHalfEvenBounded(value) : std::nearbyint(value);
}

// Nearest whole number (halves to even), then held to the range: above Max gives Max, below
// Min gives Min. A range reaching past the 16-bit sample (a trim height above 100 %) is held to
// -32768..32767 as well, so no value wraps round. NaN cannot arise from sample arithmetic.
inline Sample RoundClip(double value, SampleRange range) {
  double r = RoundHalfEven(value);
  if (r > range.Max) r = range.Max;
  if (r < range.Min) r = range.Min;
  return static_cast<Sample>(std::clamp(r, -32768.0, 32767.0));
}

// Raises "Subscript out of range" unless the wave's arrays hold Length samples in every channel
// it uses: the sample loops work on raw memory and must not run past an array.
inline void RequireSamples(const WaveType& wave) {
  if (wave.Length < 0 || wave.Left.Upper() < wave.Length ||
      (wave.Channels == 2 && wave.Right.Upper() < wave.Length)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
}

}  // namespace wavecore
