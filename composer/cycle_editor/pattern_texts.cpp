// The texts that show a pattern's or a note's values.
#include "composer/cycle_editor/pattern_texts.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

namespace {

// One decimal, halves to even, no decimals when whole; a full stop whatever the user's locale.
std::string OneDecimal(double value) {
  const double tenths = platform::RoundEven(value * 10.0);
  if (!std::isfinite(tenths)) return "0";
  return platform::FormatNumber(tenths / 10.0, "0.#");
}

}  // namespace

std::string PanRowText(int32_t Side) {
  if (Side == 0) return "Mid";
  return Side < 0 ? "L" + std::to_string(-static_cast<int64_t>(Side)) + "%"
                  : "R" + std::to_string(Side) + "%";
}

std::string PanLabelText(int32_t Side) {
  if (Side == 0) return "Mid";
  if (Side < 0) return "Left " + std::to_string(-static_cast<int64_t>(Side)) + "%";
  return (Side == 100 ? "Right" : "Right ") + std::to_string(Side) + "%";
}

std::string PercentText(int32_t Value) {
  return std::to_string(Value) + "%";
}

std::string PitchText(int32_t Pitch) {
  if (Pitch == 0) return "=";
  return Pitch > 0 ? "+" + std::to_string(Pitch) : std::to_string(Pitch);
}

std::string SteppingSpeedText(float CycleTime, float TickTime, int32_t StepsPerCycle) {
  const double cycle = CycleTime;
  const double ticks_per_step = cycle / static_cast<double>(TickTime) / StepsPerCycle;
  const double steps_per_minute = 60.0 / (cycle / StepsPerCycle);
  return OneDecimal(ticks_per_step) + "tk," + OneDecimal(steps_per_minute) + "/min.";
}

}  // namespace songloom
