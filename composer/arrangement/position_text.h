// The texts of a place on the song's time line that the status-bar panels and the play-time
// label show.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

// Cycles and ticks: "c:r" with c the whole cycles in Tick (rounded down) and r the ticks left
// over, in plain decimal; at 200 ticks a cycle tick 650 reads "3:50". A song without a cycle
// length (TicksPerCycle 0 or less) counts in cycles of one tick.
std::string CycleTickText(int64_t Tick, int32_t TicksPerCycle);

// "c:r, (t)": tick 650 at 200 ticks a cycle reads "3:50, (650)".
std::string BeatTickText(int64_t Tick, int32_t TicksPerCycle);

// Minutes and seconds: whole minutes in plain decimal, ":", then the seconds left over with at
// least two digits before the point and exactly two after; 65.5 s reads "1:05.50", 3600 s
// "60:00.00". A time that is no number reads as 0.
std::string MinSecText(float Seconds);

}  // namespace songloom
