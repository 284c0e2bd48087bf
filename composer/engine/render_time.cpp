// Turning tick positions into sample positions of the output.
#include "composer/engine/render_time.h"

#include "composer/engine/output_format.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

int32_t BarTicks_ToSamples(int64_t ticks, const SongType& song) {
  const double tempo_factor = 100.0 / song.Tempo;
  return CLng(double{song.TempoTickTime} * static_cast<double>(ticks) * tempo_factor *
              OutSampleRate);
}

}  // namespace songloom
