// The play time that the music-cycle editor shows while a pattern or its music cycle plays.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

// PlayPosition / SampleRate seconds (single precision), rounded to hundredths, as minutes, ":"
// and the rest with the pattern "00.00": 65.25 s gives "1:05.25", 59.996 s "1:00.00".
std::string PlayTimeText(int32_t PlayPosition, int32_t SampleRate);

}  // namespace songloom
