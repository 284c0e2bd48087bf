// The play state and play position that the players keep and the windows read.
#pragma once

#include <cstdint>

namespace playback {

// Values of PlayState.
inline constexpr int32_t kPlayStopped = 0;
inline constexpr int32_t kPlayPlaying = 1;
inline constexpr int32_t kPlayLooping = 2;
inline constexpr int32_t kPlayPaused = 3;

// Process-wide, all on the program's one thread.
extern int32_t PlayState;        // set by the players and the front end
extern int32_t PlayStartSample;  // timeline position of the played wave's first sample
extern int32_t PlayPosition;     // PlayStartSample plus the frames played so far

}  // namespace playback
