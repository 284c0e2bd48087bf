// The 201-step frequency scale of a sound source, with a level factor per step.
#pragma once

#include <array>
#include <cstdint>

namespace warpwheel {

constexpr int kScaleTop = 200;

// Steps 0..200 in hertz and their level factors (step 0 has none: 0). Looked up by a curve's
// value: one above 200 is "Subscript out of range".
struct FrequencyScale {
  std::array<int32_t, kScaleTop + 1> Steps{};
  std::array<double, kScaleTop + 1> Levels{};

  int32_t Step(int64_t index) const;
  double Level(int64_t index) const;
};

// Range (lowest, highest) and Multiplier are corrected in place: a range value of 0 or less
// becomes 60 or 7500 and a reversed pair is exchanged; a Multiplier above 1 becomes
// M + 2 (M - 1), at most 4, any other becomes 1. The steps run geometrically from Range(0) to
// Range(1); the level factor is 1 at 100 Hz with Multiplier 1 and falls with frequency.
FrequencyScale BuildFrequencyScale(std::array<int32_t, 2>& Range, double& Multiplier);

}  // namespace warpwheel
