// The table of round time steps from which the arrangement window's ruler takes its spacing.
#pragma once

#include <array>
#include <cstdint>

namespace songloom {

// Step lengths in seconds, indices 0 to RulerStepCount, in falling order (5400 down to 0.01).
// The ruler takes the smallest entry greater than the step it wants.
extern std::array<float, 36> RulerSteps;
extern int32_t RulerStepCount;

// Fills RulerSteps and sets RulerStepCount to 35; run once at start-up.
void BuildRulerStepTable();

}  // namespace songloom
