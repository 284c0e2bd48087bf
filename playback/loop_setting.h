// The composer's loop setting and loop delay, and the settings keys they are kept under.
#pragma once

#include <cstdint>

#include "playback/play_loop.h"

namespace playback {

// Section and keys of the program's settings file.
inline constexpr char kLoopSection[] = "Setting";
inline constexpr char kLoopOnKey[] = "LoopON";        // "1" on, anything else off; default "0"
inline constexpr char kLoopDelayKey[] = "LoopDelay";  // milliseconds; default "500"
inline constexpr int32_t kDefaultLoopDelayMs = 500;

// Process-wide: every play loops. The loop buttons and the options dialog change it and then
// pass it to the front end's SetLooping; the exit writes it back under kLoopOnKey.
extern bool LoopPlayOn;
// Process-wide: milliseconds of silence after each pass of a looping play, 0 to 10000.
extern int32_t LoopDelayMs;

// Reads both from the program's settings at start-up.
void LoopSetting_Read();
// A loop delay in milliseconds to the nearest whole number (halves to even); outside 0 to
// 10000, or no number at all, gives the default 500.
int32_t LoopDelay_Limit(double milliseconds);
// The composer's two values, for the playback front end.
PlayLoopSource ComposerLoopSource();

}  // namespace playback
