// The play time that the music-cycle editor shows while a pattern or its music cycle plays.
#include "composer/cycle_editor/play_time_text.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

std::string PlayTimeText(int32_t PlayPosition, int32_t SampleRate) {
  if (SampleRate <= 0) return "0:00.00";
  const float seconds = static_cast<float>(PlayPosition) / static_cast<float>(SampleRate);
  // Rounded before the split, so that 59.996 s reads one minute and not "0:60.00".
  const double hundredths = RoundEven(static_cast<double>(seconds) * 100.0);
  const double minutes = std::floor(hundredths / 6000.0);
  const double rest = (hundredths - minutes * 6000.0) / 100.0;
  return std::to_string(static_cast<int64_t>(minutes)) + ":" + FormatNumber(rest, "00.00");
}

}  // namespace songloom
