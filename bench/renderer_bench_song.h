// The renderer benchmarks' song: 8 bar-cycle tracks, 3 minutes long at 44100 Hz stereo, each
// track one pattern of 16 blocks repeated 60 times (3-second cycles), every block with an effect
// set of two effects.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

inline constexpr int32_t kRendererBenchSeconds = 180;

SongType RendererBenchSong();

}  // namespace songloom
