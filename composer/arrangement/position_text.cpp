// Texts of places on the song's time line.
#include "composer/arrangement/position_text.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace songloom {

std::string CycleTickText(int64_t Tick, int32_t TicksPerCycle) {
  const int64_t cycle = std::max<int64_t>(TicksPerCycle, 1);
  int64_t cycles = Tick / cycle;
  // Whole cycles rounded down, also before the song's start.
  if (Tick % cycle != 0 && Tick < 0) cycles -= 1;
  return std::to_string(cycles) + ":" + std::to_string(Tick - cycles * cycle);
}

std::string BeatTickText(int64_t Tick, int32_t TicksPerCycle) {
  return CycleTickText(Tick, TicksPerCycle) + ", (" + std::to_string(Tick) + ")";
}

std::string MinSecText(float Seconds) {
  if (!std::isfinite(Seconds)) Seconds = 0;
  const float minutes = std::floor(Seconds / 60.0f);
  const float rest = Seconds - 60.0f * minutes;
  return std::to_string(static_cast<int64_t>(minutes)) + ":" +
         platform::FormatNumber(rest, "00.00");
}

}  // namespace songloom
