// The texts of a place on the song's time line that the status-bar panels and the play-time
// label show.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

struct SongType;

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

// A play-position block: "c:r/volume, side", each number in plain decimal; at 200 ticks a cycle
// a block at tick 650 with volume 100 and side -20 reads "3:50/100, -20".
std::string PlayPosText(int64_t Tick, int32_t TicksPerCycle, int32_t Volume, int32_t Side);

// The longest texts that the panels "BeatTick", "MinSec" and "PlayPos" can show for the song:
// cycles, ticks and times up to TotalTicks (or up to a block lying beyond it), the volumes a
// block can be given (up to 2000) or holds, and the sides from -100 to 100 or held.
struct PositionTexts {
  std::string BeatTick;
  std::string MinSec;
  std::string PlayPos;
};
PositionTexts LongestPositionTexts(const SongType& Song);

}  // namespace songloom
