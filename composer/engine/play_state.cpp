// The process-wide play state.
#include "composer/engine/play_state.h"

int32_t PlayState = kPlayStopped;
int32_t PlayStartSample = 1;
int32_t PlayPosition = 0;
