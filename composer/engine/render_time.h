// Turning tick positions into sample positions of the output.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// round(TempoTickTime x ticks x (100 / Tempo) x OutSampleRate), formed in double precision in
// that order and rounded halves to even. TempoTickTime is the plain tick time, so the tempo
// enters once, as it does for a step pattern's steps; bar-cycle layouts, play positions and
// play ranges all convert this way, so that they stay in step with each other.
int32_t BarTicks_ToSamples(int64_t ticks, const SongType& song = Song);

}  // namespace songloom
