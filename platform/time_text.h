// A duration as the programs show it: "05", "01:05.50", "1:02:05".
#pragma once

#include <string>

namespace platform {

// The seconds rounded to hundredths first (halves to even), then split: hours and ":" only from
// one hour on; two-digit minutes and ":" from one minute (or hour) on; two-digit seconds with
// two decimals, the decimals dropped when they are ".00". "Error" when the value is no number
// or too large.
std::string SecondsToTimeText(float seconds);

}  // namespace platform
