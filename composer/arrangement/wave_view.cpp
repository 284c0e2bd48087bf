// Picture requests and the play pointer's column.
#include "composer/arrangement/wave_view.h"

#include <cmath>
#include <limits>

#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"

namespace songloom {

// Turns a stretch of ticks on the screen into the sample range to ask of the mixing server, and a
// playing sample back into a pixel column. The mapping from the first step feeds the second, so a
// column is right only for the request last made.
WaveViewRequest WaveView_For(int32_t Width, int32_t FirstTick, int32_t PixelsPerTick,
                             float TempoTickTime, int32_t SampleRate, int32_t Tempo) {
  WaveViewRequest request;
  if (Width < 2 || PixelsPerTick < 1 || Tempo <= 0 || !(TempoTickTime > 0)) return request;
  const double start = blendrick::Tick_ToSample(TempoTickTime, FirstTick, SampleRate, Tempo);
  // The server stretches the width by 100 / Tempo itself: the width is asked at tempo 100.
  const double width =
      blendrick::Tick_ToSample(TempoTickTime, 1, SampleRate, 100) * Width / PixelsPerTick;
  constexpr double kMost = std::numeric_limits<int32_t>::max();
  // Written as negations so that NaN is refused too; both values must fit int32_t before they are
  // converted.
  if (!(start <= kMost) || !(width <= kMost)) return request;
  WaveViewMapping& mapping = request.Mapping;
  mapping.ViewStartSample = static_cast<int32_t>(platform::RoundEven(start));
  mapping.ViewWidthSamples = static_cast<int32_t>(platform::RoundEven(width));
  if (mapping.ViewWidthSamples < 2) return request;
  mapping.PixelsPerSample = static_cast<double>(Width) / mapping.ViewWidthSamples;
  request.Valid = true;
  return request;
}

int64_t WaveView_Column(const WaveViewMapping& Mapping, int32_t Tempo, int32_t Sample) {
  // With 800 pixels for 400000 samples at tempo 100, the sample 1000 past the start gives 1001 x
  // 0.002, column 2.
  const double x = Tempo / 100.0 * (static_cast<double>(Sample) - Mapping.ViewStartSample + 1) *
                   Mapping.PixelsPerSample;
  return static_cast<int64_t>(platform::RoundEven(x));
}

}  // namespace songloom
