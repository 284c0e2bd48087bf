// The texts that show a pattern's or a note's values: pan, percentages, pitch and the stepping
// speed.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

// A pattern row's pan: "Mid", "L30%", "R100%".
std::string PanRowText(int32_t Side);
// A pan label: "Mid", "Left 30%", "Right 30%", and "Right100%" for full right.
std::string PanLabelText(int32_t Side);
// "100%".
std::string PercentText(int32_t Value);
// A pitch in semitones: "+7", "=" for none, "-7".
std::string PitchText(int32_t Pitch);
// The stepping speed of a step pattern: ticks per step, "tk,", steps per minute, "/min.", each
// rounded to one decimal (halves to even) and without decimals when whole: "12.5tk,320/min.".
std::string SteppingSpeedText(float CycleTime, float TickTime, int32_t StepsPerCycle);

}  // namespace songloom
