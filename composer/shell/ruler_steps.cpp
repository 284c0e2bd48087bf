// The ruler's table of round time steps.
#include "composer/shell/ruler_steps.h"

namespace songloom {

std::array<float, 36> RulerSteps{};
int32_t RulerStepCount = 0;

void BuildRulerStepTable() {
  // One and a half hours down to a hundredth of a second.
  RulerSteps = {5400,  3600, 2400, 1800, 1200,  900,  600,    480,   300,   180,   120,    90,
                60,    40,   30,   20,   15,    10,   8,      5,     3,     2,     1.5f,   1,
                0.75f, 0.5f, 0.3f, 0.2f, 0.15f, 0.1f, 0.075f, 0.05f, 0.03f, 0.02f, 0.015f, 0.01f};
  RulerStepCount = 35;
}

}  // namespace songloom
