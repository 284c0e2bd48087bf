// The generators' shared gains and closing scale.
#include "instrument_maker/generator.h"

#include <cmath>

#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

// Works out a source's channel gains before its samples are drawn, and afterwards packs the 32-bit
// samples into the output wave. One peak over all channels gives one factor, so scaling down keeps
// the stereo balance.
SourceGains SourceGainsOf(SoundSourceType& Source, double Level, int32_t Side) {
  if (Source.Volume < 1) Source.Volume = 100;
  // Side 0 gives both channels a root of about 0.707 and -10 gives 1 and 0. Outside -10..10 one
  // root would take a negative number.
  const double z = Side / 10.0;
  const double level = Level * Source.Volume / 100;
  return SourceGains{.Left = std::sqrt((1 - z) / 2) * level,
                     .Right = std::sqrt((1 + z) / 2) * level,
                     .Mono = Source.Volume / 100.0 * Level};
}

WaveType FinishGeneratorWave(MakeContext& context, const GeneratorSamples& Samples, int32_t n,
                             int32_t PeakPercent, FactorPrecision precision) {
  WaveType wave = EmptyWave();
  // Widened before the sign change, because the negative of the lowest 32-bit value does not fit
  // in 32 bits.
  const int64_t peak = std::max<int64_t>(Samples.Largest, -static_cast<int64_t>(Samples.Smallest));
  const int32_t limit = CLng((std::pow(2.0, wave.Bits) / 2 - 1) * PeakPercent / 100);
  context.SourceTrimPercent = 0;
  double factor = 1;
  const bool scale = limit < peak;
  if (scale) {
    // A limit of 32767 and a peak of 65534 give 0.5, recorded as 50 percent.
    factor = static_cast<double>(limit) / peak;
    if (precision == FactorPrecision::Single) factor = static_cast<float>(factor);
    context.SourceTrimPercent = CLng(factor * 100);
  }
  auto store = [&](const std::vector<int32_t>& values, SampleArray& channel) {
    channel.Redim(n);
    Sample* s = channel.data();
    for (int32_t i = 1; i <= n; ++i)
      s[i] = scale ? RoundInteger(values[i] * factor) : RoundInteger(values[i]);
  };
  store(Samples.Left, wave.Left);
  if (wave.Channels == 2) store(Samples.Right, wave.Right);
  wave.Length = n;
  return wave;
}

}  // namespace warpwheel
