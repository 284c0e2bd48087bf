// The tune editor's keyboard of one octave, standing upright in 30 x 73 pixels: C at the bottom,
// B at the top, black keys on the left part. One table gives the keys' shapes to the drawn
// keyboard and to its hidden hit map, and the key cursor's place on each key.
//
//   x  0         19        29
//   y  0 +---------+---------+   frame and borders between keys: the hit map's red
//        | B (white, whole width)
//        +---------+
//        | A#      | B / A      black keys cover x 1..18 of the white keys behind them
//        +---------+
//        ...
//  72  +-------------------+
#pragma once

#include <array>

namespace totloom {

inline constexpr int kKeysWidth = 30;
inline constexpr int kKeysHeight = 73;
// Black keys reach from x 1 to this column; the column after them is their border.
inline constexpr int kBlackKeyRight = 18;

struct KeyShape {
  int Top;     // first row of the key
  int Bottom;  // last row of the key
  bool Black;
  int CursorX;  // the key cursor's top-left corner on this key
  int CursorY;
};

// Keys k = 1 (C) to 12 (B) at index k - 1. The white keys' rows are those of their right part;
// between two white keys lies one border row.
inline constexpr std::array<KeyShape, 12> kKeyShapes = {{
    {.Top = 63, .Bottom = 71, .Black = false, .CursorX = 21, .CursorY = 64},  // C
    {.Top = 58, .Bottom = 67, .Black = true, .CursorX = 9, .CursorY = 60},    // C sharp
    {.Top = 53, .Bottom = 61, .Black = false, .CursorX = 21, .CursorY = 54},  // D
    {.Top = 47, .Bottom = 56, .Black = true, .CursorX = 9, .CursorY = 48},    // D sharp
    {.Top = 43, .Bottom = 51, .Black = false, .CursorX = 21, .CursorY = 43},  // E
    {.Top = 33, .Bottom = 41, .Black = false, .CursorX = 21, .CursorY = 34},  // F
    {.Top = 28, .Bottom = 37, .Black = true, .CursorX = 9, .CursorY = 30},    // F sharp
    {.Top = 22, .Bottom = 31, .Black = false, .CursorX = 21, .CursorY = 24},  // G
    {.Top = 17, .Bottom = 26, .Black = true, .CursorX = 9, .CursorY = 18},    // G sharp
    {.Top = 10, .Bottom = 20, .Black = false, .CursorX = 21, .CursorY = 12},  // A
    {.Top = 4, .Bottom = 13, .Black = true, .CursorX = 9, .CursorY = 6},      // A sharp
    {.Top = 1, .Bottom = 8, .Black = false, .CursorX = 21, .CursorY = 1},     // B
}};

// The key at a pixel of the keyboard: 1..12, or 0 on the frame and on a border.
constexpr int KeyAtPixel(int x, int y) {
  if (x <= 0 || x >= kKeysWidth - 1 || y <= 0 || y >= kKeysHeight - 1) return 0;
  for (int k = 1; k <= 12; ++k) {
    const KeyShape& key = kKeyShapes[size_t(k - 1)];
    if (!key.Black) continue;
    if (x <= kBlackKeyRight + 1 && y >= key.Top - 1 && y <= key.Bottom + 1) {
      const bool inside = x <= kBlackKeyRight && y >= key.Top && y <= key.Bottom;
      return inside ? k : 0;
    }
  }
  for (int k = 1; k <= 12; ++k) {
    const KeyShape& key = kKeyShapes[size_t(k - 1)];
    if (!key.Black && y >= key.Top && y <= key.Bottom) return k;
  }
  return 0;
}

}  // namespace totloom
