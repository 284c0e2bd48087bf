// Gain, trim height and the closing fade of a sound source.
#include "instrument_maker/gain_and_trim.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

WaveType ApplyGainAndTrim(MakeContext& context, WaveType Wave, double Gain, int32_t TrimHeight) {
  ExpandWave(Wave);
  const int32_t length = Wave.Length;
  const bool stereo = Wave.Channels == 2;
  if (length > Wave.Left.Upper() || (stereo && length > Wave.Right.Upper())) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  // Each sample times the gain, rounded, rises with the sample for a gain from 0 up and falls
  // with it for a negative one; so the extremes of the samples give the extremes of the results,
  // and any result beyond a Long lies at one of them.
  int32_t greatest = 0;
  int32_t least = 0;
  auto measure = [&](const SampleArray& channel) {
    if (length < 1) return;
    const Sample* s = channel.data();
    Sample low = s[1];
    Sample high = s[1];
    for (int32_t i = 2; i <= length; ++i) {
      low = std::min(low, s[i]);
      high = std::max(high, s[i]);
    }
    const int32_t at_low = RoundLong(low * Gain);
    const int32_t at_high = RoundLong(high * Gain);
    greatest = std::max({greatest, at_low, at_high});
    least = std::min({least, at_low, at_high});
  };
  measure(Wave.Left);
  if (stereo) measure(Wave.Right);
  if (context.StopMaking) return EmptyWave();

  const int64_t peak = std::max<int64_t>(greatest, -static_cast<int64_t>(least));
  const int32_t limit = CLng((std::pow(2.0, Wave.Bits) / 2 - 1) * TrimHeight / 100);
  float ratio = 1;
  if (limit < peak) ratio = static_cast<float>(static_cast<double>(limit) / peak);
  context.SourceTrimPercent = 0;
  if (Gain != 1 || limit < peak) {
    Wave.Compacted = false;
    context.SourceTrimPercent = CLng(ratio * 100.0);
    auto scale = [&](SampleArray& channel) {
      Sample* s = channel.data();
      for (int32_t i = 1; i <= length; ++i) {
        const int32_t v = RoundLong(s[i] * Gain);
        s[i] = ratio >= 1 ? RoundInteger(v) : RoundInteger(static_cast<double>(ratio) * v);
      }
    };
    scale(Wave.Left);
    if (stereo) scale(Wave.Right);
  }

  if (length > 30) {
    auto fade = [&](SampleArray& channel) {
      Sample* s = channel.data();
      for (int32_t h = length - 30; h <= length; ++h) {
        s[h] = RoundInteger(static_cast<double>(s[h]) * (length - h) / 30);
      }
    };
    fade(Wave.Left);
    if (stereo) fade(Wave.Right);
  }
  return Wave;
}

}  // namespace warpwheel
