// Turning tick positions into sample positions of the output.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// round(TempoTickTime x ticks x (100 / Tempo) x OutSampleRate), formed in double precision in
// that order and rounded halves to even. TempoTickTime already holds the tempo of the last
// song-timing change, so the tempo enters twice; bar-cycle layouts, play positions and play
// ranges all convert this way, so that they stay in step with each other.
int32_t BarTicks_ToSamples(int64_t ticks, const SongType& song = Song);

}  // namespace songloom
