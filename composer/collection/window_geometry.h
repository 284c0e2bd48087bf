// The collection window's stored geometry read back: its state, its size in twips and the two
// splitter positions, each brought into range as the window expects them.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

// "Window State": 2 maximised; any other value is the normal state 0.
int32_t WindowState_Read(const std::string& stored);

struct WindowSizeTwips {
  int32_t Height = 0;
  int32_t Width = 0;
};

// "Window Size" ("height,width" in twips): a part above the screen's size or below 4000 twips
// becomes 90 % of the screen's size, then at least 4000. A text without exactly two parts is
// read as "-1,-1".
WindowSizeTwips WindowSize_Read(const std::string& stored, int32_t screen_height_twips,
                                int32_t screen_width_twips);

struct BoxPosPixels {
  int32_t TreeWidth = 0;   // the vertical splitter's left edge
  int32_t TreeHeight = 0;  // the horizontal splitter's top
};

// "Window BoxPos" ("width,height" in pixels) against the window's inner size: a width beyond
// 0.8 of the inner width, or negative, becomes 200, then at least 100; a height beyond 0.9 of the
// inner height, or negative, becomes 0.75 of it, then at least 150.
BoxPosPixels BoxPos_Read(const std::string& stored, int32_t inner_width, int32_t inner_height);

}  // namespace songloom
