// The composer's loop values and their settings.
#include "playback/loop_setting.h"

#include <cmath>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace playback {

using namespace platform;

bool LoopPlayOn = false;
int32_t LoopDelayMs = kDefaultLoopDelayMs;

int32_t LoopDelay_Limit(double milliseconds) {
  const double whole = std::nearbyint(milliseconds);
  // NaN fails both comparisons and so gives the default too.
  if (!(whole >= 0 && whole <= 10000)) return kDefaultLoopDelayMs;
  return static_cast<int32_t>(whole);
}

void LoopSetting_Read() {
  LoopPlayOn = Val(ReadAppIni(kLoopSection, kLoopOnKey, "0")) == 1;
  LoopDelayMs = LoopDelay_Limit(Val(ReadAppIni(kLoopSection, kLoopDelayKey, "500")));
}

PlayLoopSource ComposerLoopSource() {
  return {.LoopPlayOn = [] { return LoopPlayOn; }, .LoopDelayMs = [] { return LoopDelayMs; }};
}

}  // namespace playback
