// What the playback front end and its players read of their program's loop setting.
#pragma once

#include <cstdint>
#include <functional>

namespace playback {

// Each value is read at the moment it is needed, so a change applies to the next play,
// continue or replay. The composer gives its LoopPlayOn and LoopDelayMs (loop_setting.h); a
// program without a loop setting gives constants.
struct PlayLoopSource {
  std::function<bool()> LoopPlayOn;      // the program's loop setting is on
  std::function<int32_t()> LoopDelayMs;  // silence after each pass of a looping play, 0..10000
};

}  // namespace playback
