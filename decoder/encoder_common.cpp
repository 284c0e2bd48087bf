// The instrument's length and the graph shape's sine cycle.
#include "decoder/encoder_common.h"

#include <cmath>

#include "platform/numbers.h"

namespace spindrel {

using namespace platform;

void ComputeInstrumentLength(InstrumentType& instrument) {
  double longest = 0;
  for (int32_t i = 1; i <= instrument.SoundSourceCount; ++i) {
    const SoundSourceType& source = instrument.SoundSources[i];
    if (source.Active != 1) continue;
    // Both Singles are added as Doubles: the sum is not rounded back to a Single.
    const double end = double{source.StartTime} + double{source.Duration};
    if (end > longest) longest = end;
  }
  instrument.InstrumentLength = longest;
}

void FillGraphSine(NumberedArray<uint8_t>& heights) {
  const int16_t top = Narrow<int16_t>(heights.Upper());
  // Slightly below two pi: the last point's sine is a tiny negative number, so it reads 99.
  constexpr double kCycle = 6.28318530717958;
  for (int32_t i = 1; i <= top; ++i) {
    heights[i] =
        Narrow<uint8_t>(static_cast<int32_t>(Int(std::sin(i * (kCycle / top)) * 99)) + 100);
  }
}

}  // namespace spindrel
