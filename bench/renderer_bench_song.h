// The renderer benchmarks' songs, on 3-second cycles of 200 ticks or 16 steps at tempo 100, from
// four drum-like mono sources; every block or step has one of four effect sets of two effects.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

inline constexpr int32_t kRendererBenchSeconds = 180;

// 8 bar-cycle tracks, 3 minutes long at 44100 Hz stereo, each track one pattern of 16 blocks
// repeated 60 times.
SongType RendererBenchSong();

// A long song: 8 bar-cycle tracks of one pattern of 16 blocks on a 30-second bar, repeated 20
// times (10 minutes); every fourth pattern runs through an effect set of its own (volume and pan,
// and reverse), and every second track has a second pattern of 5 repeats that waits 10000 ticks
// and has such a set too.
SongType LongBenchSong();

// A song whose patterns wait 1000 steps: 4 step-cycle tracks of two patterns of 16 steps (every
// second step on), 4 repeats, the second pattern delayed by 1000 steps (187.5 seconds).
SongType DelayedBenchSong();

// One bar-cycle track of one pattern of 40 blocks of one bell (a second of mono sound), all at
// pitch -100, spread over the bar: each block prepares the same wave of more than five minutes.
SongType PitchedBlocksBenchSong();

}  // namespace songloom
