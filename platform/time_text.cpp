// Duration texts.
#include "platform/time_text.h"

#include <cmath>
#include <cstdio>

namespace platform {

std::string SecondsToTimeText(float seconds) {
  const double cents_value = std::nearbyint(static_cast<double>(seconds) * 100);
  // Durations beyond about a million hours are no durations the programs show.
  if (!(std::fabs(cents_value) < 4e14)) return "Error";
  const auto cents = static_cast<long long>(cents_value);
  const long long hours = cents >= 0 ? cents / 360000 : -((-cents + 359999) / 360000);
  const long long rest = cents - hours * 360000;
  const long long minutes = rest / 6000;
  const long long second_cents = rest - minutes * 6000;
  std::string text;
  char part[64];
  if (hours >= 1) {
    std::snprintf(part, sizeof part, "%lld:", hours);
    text += part;
  }
  if (minutes >= 1 || hours >= 1) {
    std::snprintf(part, sizeof part, "%02lld:", minutes);
    text += part;
  }
  std::snprintf(part, sizeof part, "%02lld.%02lld", second_cents / 100, second_cents % 100);
  std::string secs = part;
  if (secs.ends_with(".00")) secs = secs.substr(0, 2);
  return text + secs;
}

}  // namespace platform
