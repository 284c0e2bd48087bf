// Time texts of seconds.
#include "platform/time_text.h"

#include <cmath>

#include "platform/text.h"

namespace platform {

std::string SecondsToTimeText(float Seconds) {
  // Whole hours times 3600 must fit a 32-bit whole number, as in the system's arithmetic.
  constexpr double kLimitSeconds = 596524.0 * 3600.0;
  const double t = std::round(static_cast<double>(Seconds) * 100.0) / 100.0;
  if (!(std::fabs(t) < kLimitSeconds)) return "Error";
  const double h = std::floor(t / 3600.0);
  const double r = t - h * 3600.0;
  const double m = std::floor(r / 60.0);
  const double s = r - m * 60.0;

  std::string text;
  if (h >= 1) text += std::to_string(static_cast<long long>(h)) + ":";
  if (m > 0 || h >= 1) text += FormatNumber(m, "00") + ":";
  std::string seconds = FormatNumber(s, "00.00");
  if (seconds.size() >= 3 && seconds.compare(seconds.size() - 3, 3, ".00") == 0) {
    seconds.resize(2);
  }
  return text + seconds;
}

}  // namespace platform
