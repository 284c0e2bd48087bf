// Switching the sound driver on and off: at start-up, from the options and at exit.
#pragma once

#include <cstdint>

namespace playback {

// Process-wide: the driver code the last switch gave: 1 DirectSound player ready, 2 system
// sound player ready, -1 start failed, 0 switched off.
extern int32_t SoundDriverOn;

// On: PlayDll (made when needed) drops its player and makes one for the window token; when
// none starts, a message box says so. Off: PlayDll drops its player. No fault reaches the
// caller.
void SoundDriver_Start(bool On, int32_t window);

}  // namespace playback
