// The frequency scale of a sound source.
#include "instrument_maker/frequency_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app_error.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

// Turns a frequency range into geometric steps with a level factor each, and serves both by index
// with a bounds check ahead of the array access.
int32_t FrequencyScale::Step(int64_t index) const {
  if (index < 0 || index > kScaleTop) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return Steps[static_cast<std::size_t>(index)];
}

double FrequencyScale::Level(int64_t index) const {
  if (index < 0 || index > kScaleTop) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return Levels[static_cast<std::size_t>(index)];
}

FrequencyScale BuildFrequencyScale(std::array<int32_t, 2>& Range, double& Multiplier) {
  if (Range[0] <= 0) Range[0] = 60;
  if (Range[1] <= 0) Range[1] = 7500;
  // 1.5 becomes 2.5 and 2 becomes 4, where the cap takes hold.
  Multiplier = Multiplier > 1 ? std::min(Multiplier + 2 * (Multiplier - 1), 4.0) : 1.0;
  double ratio = 1;
  if (Range[0] != Range[1]) {
    if (Range[1] < Range[0]) std::swap(Range[0], Range[1]);
    ratio = std::pow(static_cast<double>(Range[1]) / Range[0], 1.0 / kScaleTop);
  }
  FrequencyScale scale;
  scale.Steps[0] = Range[0];
  double x = Range[0];
  for (int k = 1; k <= kScaleTop; ++k) {
    scale.Steps[k] = CLng(x);
    // The factor is flat below 100 Hz and above 7500 Hz; with Multiplier 1 it is about 0.29 at
    // 1000 Hz.
    const double y = std::clamp(x, 100.0, 7500.0);
    scale.Levels[k] = std::pow(y * Multiplier, -0.534) / 0.085507;
    x *= ratio;
  }
  // x is still Range[0] at k = 1 and so is one ratio short at k = 200; the top step is set exactly
  // here.
  scale.Steps[kScaleTop] = Range[1];
  return scale;
}

}  // namespace warpwheel
