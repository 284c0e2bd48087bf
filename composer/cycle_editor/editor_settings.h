// The music-cycle editor's stored window size and zoom box place: reading the "h,w" texts of
// its settings and holding the size between the least size and the screen. All in twips.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

// The settings section of the editor.
inline constexpr const char* kTrkSrcSection = "TrkSrc Window";

// The default size text of a kind: "6800,7200" single file, "8500,15000" bar cycle, "8500,10000"
// step cycle (and any other kind).
std::string DefaultWindowSizeText(int32_t Kind);

// The two numbers of a "first,second" text, each the whole part of the number it starts with
// (0 when none). A text that does not split into exactly two parts reads as "-1,-1".
struct TwoNumbers {
  double First = -1;
  double Second = -1;
};
TwoNumbers ReadTwoNumbers(const std::string& Text);

// A stored height held to the window's rules: 6000 when negative, 95 per cent of the screen
// height (rounded) when above it, at least 4000.
int32_t WindowHeightTwips(double Stored, int32_t ScreenHeightTwips);
// A stored width: 8000 when negative, the screen width when above it, at least 3000.
int32_t WindowWidthTwips(double Stored, int32_t ScreenWidthTwips);

// Two whole numbers as the settings keep them: "a,b".
std::string TwoNumbersText(int32_t First, int32_t Second);

}  // namespace songloom
