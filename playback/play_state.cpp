// The process-wide play state.
#include "playback/play_state.h"

namespace playback {

int32_t PlayState = kPlayStopped;
int32_t PlayStartSample = 1;
int32_t PlayPosition = 0;

}  // namespace playback
