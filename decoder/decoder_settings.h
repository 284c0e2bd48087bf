// The decoder's settings: the output format it announces to the instrument-making component,
// and the default password of list entries without one.
#pragma once

#include <cstdint>
#include <string>

namespace spindrel {

// Process-wide, fixed by Main before anything else.
struct OutputSettingsType {
  int32_t Bits = 0;
  int32_t Channels = 0;
  int32_t SampleRate = 0;
  int16_t RemakeOnChange = 0;  // flag
  int16_t LoopPlay = 0;        // flag
  int32_t LoopDelay = 0;       // milliseconds
};
extern OutputSettingsType OutputSettings;

// 16 bits, one channel, 44100 samples per second; no remake, no looping, no loop delay.
void SetOutputSettings();

// "DefaultPassword" of section "Decoder" in the program's settings file; empty (the list
// scrambler's built-in key) when it is not set.
std::string DefaultPassword();

}  // namespace spindrel
