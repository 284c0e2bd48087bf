// The short text of a time in seconds that rulers, timing dialogs and recorders show.
#pragma once

#include <string>

namespace platform {

// The time rounded to hundredths, then split: hours and ":" when there is at least one hour,
// minutes with two digits and ":" when there are any minutes or hours, and the seconds with the
// pattern "00.00", of which only the first two characters stay when it ends in ".00". So 0 gives
// "00", 65 gives "01:05", 3600.5 gives "1:00:00.50" and 59.996 gives "01:00". A time of 596,524
// hours or more (beyond the whole-number arithmetic) gives "Error".
std::string SecondsToTimeText(float Seconds);

}  // namespace platform
