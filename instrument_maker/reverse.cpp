// Reversal of a stretch of a sound source.
#include "instrument_maker/reverse.h"

#include <algorithm>
#include <utility>

#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

// Reverses part of a wave in place by swapping samples from both ends towards the middle, with the
// same bounds for each channel. An empty wave returns early, since the clamp to 1..length needs at
// least one sample.
WaveType ApplyReverse(MakeContext& /*context*/, WaveType Wave, const ReverseEffectType& Element) {
  try {
    ExpandWave(Wave);
    const int32_t length = Wave.Length;
    if (length < 1) return Wave;
    // from is the sample before the stretch: 25 to 50 percent of 1000 samples gives 250 and 500,
    // which reverses 251..500.
    int32_t from = std::clamp(CLng(Element.Range[0] / 100.0 * length), 0, length);
    int32_t to = std::clamp(CLng(Element.Range[1] / 100.0 * length), 1, length);
    if (to < from) std::swap(from, to);
    auto reverse = [&](SampleArray& channel) {
      for (int32_t t = 1; t <= (to - from) / 2; ++t)
        std::swap(channel[from + t], channel[to + 1 - t]);
    };
    reverse(Wave.Left);
    if (Wave.Channels == 2) reverse(Wave.Right);
  } catch (const AppError&) {
  }
  return Wave;
}

}  // namespace warpwheel
