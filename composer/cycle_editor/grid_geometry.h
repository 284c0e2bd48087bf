// Where everything lies on the pattern grid, in the grid picture's pixels (x right, y down).
// The painters draw by these numbers and the mouse handling finds what lies under the pointer
// by the same numbers, so nothing else may place a row, a block, a step or a detail column.
//
//   PatRowLeft ─┐ tick 0 / step 1
//   top(t) ─────┼─ row band of pattern t (17 high) ── base(t)
//               │    the current pattern's detail area (CurPatExtraHeight high) under its row:
//               │    per block or step that is on, a column of source indicator, two-octave
//               │    mini keyboard, more-properties picture and (bar cycles) delete picture
//   top(t + 1) ─┴─ 22 below top(t), plus the extra height below the current pattern
//
// Other names in use: the strip's rowTop is top(t) + 1, its StripTop the current row's base.
#pragma once

#include <cstdint>
#include <vector>

#include "composer/engine/song.h"

namespace songloom {

// The grid's origin and its current pattern. Scrolled fully left, tick 0 lies 10 pixels in.
inline constexpr int32_t kRowLeftUnscrolled = 10;
struct GridPlace {
  int32_t PatRowLeft = kRowLeftUnscrolled;  // x of tick 0 and of the first step column
  int32_t PatRowTop = 6;                    // y of the first pattern row
  int32_t CurPatExtraHeight = 0;
  int32_t CurTune = 1;
};

inline constexpr int32_t kRowPitch = 22;         // pixels from one pattern row to the next
inline constexpr int32_t kRowHeight = 17;        // top to base of a row band
inline constexpr int32_t kTickWidth = 5;         // pixels per tick of a bar cycle
inline constexpr int32_t kStepWidth = 37;        // pixels per step, and least gap of detail columns
inline constexpr int32_t kBarExtraHeight = 221;  // a bar cycle's detail area
inline constexpr int32_t kOtherExtraHeight = 198;  // a step cycle's or single file's

// The current pattern's extra height for a track of that kind.
int32_t ExtraHeightOfKind(int32_t Kind);

// Row t (from 1): its top, lower by the extra height below the current pattern; its base.
int32_t RowTop(const GridPlace& grid, int32_t TuneNo);
inline int32_t RowBase(int32_t top) {
  return top + kRowHeight;
}

// Bar cycles: the x of tick i; the pattern frame's left and right; a block's left and right.
inline int32_t TickX(const GridPlace& grid, int32_t tick) {
  return grid.PatRowLeft + kTickWidth * tick - 1;
}
struct Span {
  int32_t Left = 0;
  int32_t Right = 0;
};
Span BarFrame(const GridPlace& grid, int32_t TicksPerCycle);
Span BlockSpan(const GridPlace& grid, int32_t StartTick, int32_t LengthTicks);
// The box of a block runs from top + 1 to top + 16.
inline int32_t BlockTop(int32_t top) {
  return top + 1;
}
inline constexpr int32_t kBlockHeight = 15;

// Step cycles: the column of step k (from 1); the frame.
inline int32_t StepColumnX(const GridPlace& grid, int32_t StepNo) {
  return grid.PatRowLeft + kStepWidth * (StepNo - 1);
}
Span StepFrame(const GridPlace& grid, int32_t StepCount);
// The top of a step's or the single file's cell picture in row t.
inline int32_t CellTop(int32_t top) {
  return top + 2;
}

// The single file: its column, its cell's top and its base.
inline int32_t SingleFileCellTop(const GridPlace& grid) {
  return grid.PatRowTop + 1;
}
inline int32_t SingleFileBase(const GridPlace& grid) {
  return grid.PatRowTop + 16;
}

// The detail columns of a bar pattern's blocks, given the blocks' left edges in block order:
// each at its block's left, pushed to the previous column + 37 when nearer; the first column
// has none before it, wherever the grid is scrolled.
std::vector<int32_t> DetailColumns(const std::vector<int32_t>& BlockLefts);
// The detail columns of the blocks of a bar pattern on the grid.
std::vector<int32_t> DetailColumns(const GridPlace& grid, const TuneType& tune);
// The right edge of the open pattern's box under its row: the frame's right, or, where the
// columns are pushed past it, just beyond the last column's pictures, so that every column
// stands inside the box.
int32_t DetailAreaRight(const Span& frame, const std::vector<int32_t>& columns);

// The horizontal scroll range of a grid GridWidth pixels wide, ShownWidth of them not under the
// vertical scroll bar: the widest pattern less half the grid (at least 10), and the arrow step
// of half the grid. A bar cycle's range is raised where needed so that, scrolled fully right,
// any of its patterns shows all its detail columns inside the grid, its box's right edge as far
// from the grid's right as tick 0's frame lies from the left when scrolled fully left.
struct ScrollRange {
  int32_t Maximum = 0;
  int32_t Step = 0;
};
ScrollRange HorizontalRange(const TrackType& track, int32_t GridWidth, int32_t ShownWidth);

// The items of a detail column at x = c lie at c + 1, their tops below the row's base.
inline constexpr int32_t kSourceItemTop = 3;      // 30 x 20
inline constexpr int32_t kUpperKeysTop = 26;      // 30 x 73, pitches 0..11
inline constexpr int32_t kLowerKeysTop = 99;      // 30 x 73, pitches -12..-1
inline constexpr int32_t kMorePropItemTop = 175;  // 30 x 20
inline constexpr int32_t kDeleteItemTop = 198;    // 30 x 20, bar cycles only
inline constexpr int32_t kItemWidth = 30;
inline constexpr int32_t kItemHeight = 20;
inline constexpr int32_t kOctaveHeight = 73;

// The pointer over the grid. Its pattern row from its height (rows below the open strip
// counted without it), 1..TuneCount or none; whether it lies in row's block band (both ends
// in); pixels right of tick 0 and the nearest tick, each rounded.
int32_t RowFromY(const GridPlace& grid, float Y);
bool InBlockBand(const GridPlace& grid, int32_t TuneNo, float Y);
int32_t PixelsFromOrigin(const GridPlace& grid, float X);
int32_t TickOfPixels(int32_t Pixels);

// The pattern panel beside the grid: the first row, 1..TuneCount, whose title strip (top to top
// + 17, both ends in) holds Y; 0 for none.
int32_t PanelRowAt(const GridPlace& grid, int32_t TuneCount, float Y);

// The strip under the current row: from its top (the current row's base), CurPatExtraHeight
// high, both ends out. Its bands, each from its top up to but not including its end.
int32_t StripTop(const GridPlace& grid);
bool InStrip(const GridPlace& grid, float Y);
enum class StripBand { None, Source, Keys, MoreProp, Delete };
StripBand StripBandOf(const GridPlace& grid, float Y);
// The top of the floating property button over a band.
inline int32_t StripButtonTop(const GridPlace& grid, StripBand band) {
  const int32_t top = StripTop(grid);
  return band == StripBand::Source ? top + 2 : band == StripBand::MoreProp ? top + 174 : top + 197;
}

// The handle at a row's right end: x from right + 3 to right + 5, y from top + 2 to base - 2.
inline int32_t HandleLeft(const Span& frame) {
  return frame.Right + 3;
}

}  // namespace songloom
