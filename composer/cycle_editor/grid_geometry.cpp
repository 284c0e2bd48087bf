// Where everything lies on the pattern grid.
#include "composer/cycle_editor/grid_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace songloom {

// Turns pattern, tick and step numbers into grid pixels, and pointer positions back into rows,
// ticks and strip bands. RowTop holds the rule that rows after the current one are lowered by the
// open strip; StripTop, InBlockBand and PanelRowAt build on it, and RowFromY takes the strip's
// height out again. The detail columns feed both the open box's right edge and the scroll range,
// so the two agree. No state is kept here: the results follow from the GridPlace or track passed
// in.
int32_t ExtraHeightOfKind(int32_t Kind) {
  return Kind == 1 ? kBarExtraHeight : kOtherExtraHeight;
}

// With PatRowTop 6, pattern 1 current and 221 of extra height, row 1 has its top at 5 and row 2 at
// 27 + 221 = 248.
int32_t RowTop(const GridPlace& grid, int32_t TuneNo) {
  const int32_t top = grid.PatRowTop + kRowPitch * (TuneNo - 1) - 1;
  return TuneNo > grid.CurTune ? top + grid.CurPatExtraHeight : top;
}

Span BarFrame(const GridPlace& grid, int32_t TicksPerCycle) {
  const int32_t left = grid.PatRowLeft - 1;
  // With PatRowLeft 10 and 32 ticks the frame runs from 9 to 171, just past the last tick mark at
  // 169 and its white line at 170.
  return {.Left = left, .Right = left + kTickWidth * TicksPerCycle + 2};
}

Span BlockSpan(const GridPlace& grid, int32_t StartTick, int32_t LengthTicks) {
  const int32_t left = grid.PatRowLeft + kTickWidth * StartTick;
  return {.Left = left, .Right = left + kTickWidth * LengthTicks};
}

Span StepFrame(const GridPlace& grid, int32_t StepCount) {
  const int32_t left = grid.PatRowLeft - 3;
  return {.Left = left, .Right = left + kStepWidth * StepCount + 1};
}

std::vector<int32_t> DetailColumns(const std::vector<int32_t>& BlockLefts) {
  std::vector<int32_t> columns;
  columns.reserve(BlockLefts.size());
  for (const int32_t left : BlockLefts) {
    // A push carries on to later columns, since each is measured from the column before it as
    // placed: lefts 10, 20 and 100 give 10, 47 and 100.
    columns.push_back(columns.empty() ? left : std::max(left, columns.back() + kStepWidth));
  }
  return columns;
}

std::vector<int32_t> DetailColumns(const GridPlace& grid, const TuneType& tune) {
  std::vector<int32_t> lefts;
  // A negative count is taken as 0; cast to size_t it would ask for an enormous reserve.
  lefts.reserve(static_cast<size_t>(std::max(tune.BlockCount, 0)));
  for (int32_t b = 1; b <= tune.BlockCount; ++b) {
    lefts.push_back(BlockSpan(grid, tune.Blocks[b].StartTick, 0).Left);
  }
  return DetailColumns(lefts);
}

int32_t DetailAreaRight(const Span& frame, const std::vector<int32_t>& columns) {
  // The pictures lie at column + 1; one pixel of the box is left on either side of them.
  return columns.empty() ? frame.Right : std::max(frame.Right, columns.back() + kItemWidth + 2);
}

ScrollRange HorizontalRange(const TrackType& track, int32_t GridWidth, int32_t ShownWidth) {
  int32_t widest = 1;
  switch (track.Kind) {
    case TrackKind_SingleFile:
      if (track.TuneCount >= 1) widest = std::max(1, kTickWidth * track.Tunes[1].TicksPerCycle);
      break;
    case TrackKind_BarCycle:
      for (int32_t t = 1; t <= track.TuneCount; ++t) {
        widest = std::max(widest, kTickWidth * track.Tunes[t].TicksPerCycle);
      }
      break;
    case TrackKind_StepCycle:
      for (int32_t t = 1; t <= track.TuneCount; ++t) {
        widest = std::max(widest, kStepWidth * track.Tunes[t].StepCount);
      }
      break;
    default:
      break;
  }
  const double half = GridWidth / 2.0;
  // A pattern 160 wide in a grid of 400 gives 160 - 200, which the floor raises to 10; 16 steps,
  // 592 wide, give 392.
  int32_t maximum = std::max(10, static_cast<int32_t>(platform::RoundEven(widest - half)));
  if (track.Kind == TrackKind_BarCycle) {
    // Blocks closer than 37 pixels push their columns right, past the pattern's own length.
    // The range is measured with tick 0 at 0: scrolled to v, tick 0 lies at 10 - v.
    // Scrolled fully left, the frame's left edge has 9 pixels of the grid before it; scrolled
    // fully right, the box's right edge keeps 9 after it.
    const GridPlace origin{.PatRowLeft = 0};
    const int32_t margin = kRowLeftUnscrolled - 1;
    for (int32_t t = 1; t <= track.TuneCount; ++t) {
      const TuneType& tune = track.Tunes[t];
      const int32_t right =
          DetailAreaRight(BarFrame(origin, tune.TicksPerCycle), DetailColumns(origin, tune));
      // For 32 ticks without pushed columns, right is 161; with 100 pixels shown this gives 10 +
      // 161 + 1 + 9 - 100 = 81. Scrolled to 81, the box's right edge lies at 90 and pixels 91 to
      // 99 stay free.
      maximum = std::max(maximum, kRowLeftUnscrolled + right + 1 + margin - ShownWidth);
    }
  }
  return {.Maximum = maximum, .Step = static_cast<int32_t>(platform::RoundEven(half))};
}

int32_t RowFromY(const GridPlace& grid, float Y) {
  const int32_t strip_end = StripTop(grid) + grid.CurPatExtraHeight;
  const double y = platform::RoundEven(Y > strip_end ? Y - grid.CurPatExtraHeight : Y);
  // With PatRowTop 6, heights 3 to 24 give row 1 and 25 gives row 2. Rounding down, not towards
  // zero, makes height 2 give 0 instead of 1. The result can lie outside 1..TuneCount, so callers
  // check it.
  return static_cast<int32_t>(std::floor((y - grid.PatRowTop - 7.5 + 11.0) / kRowPitch)) + 1;
}

bool InBlockBand(const GridPlace& grid, int32_t TuneNo, float Y) {
  const int32_t band_top = RowTop(grid, TuneNo) + 1;
  return Y >= band_top && Y <= band_top + kBlockHeight;
}

int32_t PixelsFromOrigin(const GridPlace& grid, float X) {
  return static_cast<int32_t>(platform::RoundEven(X - grid.PatRowLeft));
}

int32_t TickOfPixels(int32_t Pixels) {
  // The nearest tick is taken: 7 pixels give tick 1, 8 give tick 2.
  return static_cast<int32_t>(platform::RoundEven(Pixels / static_cast<double>(kTickWidth)));
}

int32_t PanelRowAt(const GridPlace& grid, int32_t TuneCount, float Y) {
  for (int32_t t = 1; t <= TuneCount; ++t) {
    const int32_t top = RowTop(grid, t);
    if (Y >= top && Y <= top + kRowHeight) return t;
  }
  return 0;
}

int32_t StripTop(const GridPlace& grid) {
  return RowBase(RowTop(grid, grid.CurTune));
}

bool InStrip(const GridPlace& grid, float Y) {
  const int32_t top = StripTop(grid);
  return Y > top && Y < top + grid.CurPatExtraHeight;
}

StripBand StripBandOf(const GridPlace& grid, float Y) {
  // Measured from the strip's top, the gaps between the bands, such as 23 up to 26, belong to
  // none. In a strip 198 high InStrip already refuses the height where Delete begins.
  const float y = Y - static_cast<float>(StripTop(grid));
  if (y >= kSourceItemTop && y < kSourceItemTop + kItemHeight) return StripBand::Source;
  if (y >= kUpperKeysTop && y < kUpperKeysTop + 2 * kOctaveHeight) return StripBand::Keys;
  if (y >= kMorePropItemTop && y < kMorePropItemTop + kItemHeight) return StripBand::MoreProp;
  if (y >= kDeleteItemTop && y < kDeleteItemTop + kItemHeight) return StripBand::Delete;
  return StripBand::None;
}

}  // namespace songloom
