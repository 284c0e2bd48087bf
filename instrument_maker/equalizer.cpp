// The sound source's equaliser: the cascade of the wave core with this effect's own rules.
#include "instrument_maker/equalizer.h"

#include <cmath>
#include <vector>

#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

// Turns the element's levels into bands with a frequency, a half window and a gain, then runs each
// channel through a cascade built from them. ApplyEqualizer builds the bands before it looks at a
// stop, so a bad band count is an error even when making has been stopped.
std::vector<EqualizerBand> EqualizerBands(const EqualizerEffectType& Element, int32_t SampleRate) {
  const int32_t n = Element.BandCount;
  if (n == 1) throw AppError(ErrorNumber::DivisionByZero);
  if (n < 1) throw AppError(ErrorNumber::InvalidProcedureCall);
  // The run from 20 Hz to 20000 Hz takes n - 1 equal ratios: 4 bands give a ratio of 10, so 20,
  // 200, 2000 and 20000 Hz.
  const double ratio = std::pow(1000.0, 1.0 / (n - 1));
  std::vector<EqualizerBand> bands;
  double x = 20.0;
  for (int32_t j = 1; j <= n; ++j) {
    const float gain = static_cast<float>(std::pow(1.03, Element.Levels[j]));
    if (std::isinf(gain)) throw AppError(ErrorNumber::Overflow);
    const int32_t frequency = CLng(x);
    bands.push_back(
        EqualizerBand{.Frequency = frequency,
                      .HalfWindow = CLng(static_cast<double>(SampleRate) / frequency / 2),
                      .Gain = gain});
    x *= ratio;
  }
  return bands;
}

WaveType ApplyEqualizer(MakeContext& context, WaveType Wave, const EqualizerEffectType& Element) {
  ExpandWave(Wave);
  const std::vector<EqualizerBand> bands = EqualizerBands(Element, Wave.SampleRate);
  RequireSamples(Wave);
  if (context.StopMaking) return EmptyWave();
  ChannelEqualizer equalizer(
      bands, CascadeRules{.FullScale = 32767, .CarryFirstSum = true, .LongOverflowIsError = true});
  auto run = [&](SampleArray& channel) {
    SampleArray out(Wave.Length);
    equalizer.Run(channel.data(), out.data(), Wave.Length);
    channel = std::move(out);
  };
  run(Wave.Left);
  // A stop is looked at between the channels, and it drops the whole wave, so a wave with just one
  // channel equalised is not returned.
  if (context.StopMaking) return EmptyWave();
  if (Wave.Channels == 2) run(Wave.Right);
  if (context.StopMaking) return EmptyWave();
  return Wave;
}

}  // namespace warpwheel
