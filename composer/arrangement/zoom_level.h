// The arrangement window's zoom steps: whole pixels per tick from 1 to 25.
#pragma once

#include <cstdint>

namespace songloom {

inline constexpr int32_t kZoomIn = 0;
inline constexpr int32_t kZoomOut = 1;

// The level one step in (kZoomIn) or out (kZoomOut) from Level: 1 a step below 10, 2 from 10 to
// 19, 3 from 20 up, kept within 1..25; any other direction keeps the level.
int32_t ZoomLevel_Next(int32_t Level, int32_t Direction);

}  // namespace songloom
