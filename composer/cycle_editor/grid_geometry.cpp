// Where everything lies on the pattern grid.
#include "composer/cycle_editor/grid_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace songloom {

int32_t ExtraHeightOfKind(int32_t Kind) {
  return Kind == 1 ? kBarExtraHeight : kOtherExtraHeight;
}

int32_t RowTop(const GridPlace& grid, int32_t TuneNo) {
  const int32_t top = grid.PatRowTop + kRowPitch * (TuneNo - 1) - 1;
  return TuneNo > grid.CurTune ? top + grid.CurPatExtraHeight : top;
}

Span BarFrame(const GridPlace& grid, int32_t TicksPerCycle) {
  const int32_t left = grid.PatRowLeft - 1;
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
  int32_t previous = -1000;
  for (const int32_t left : BlockLefts) {
    previous = std::max(left, previous + kStepWidth);
    columns.push_back(previous);
  }
  return columns;
}

int32_t RowFromY(const GridPlace& grid, float Y) {
  const int32_t strip_end = StripTop(grid) + grid.CurPatExtraHeight;
  const double y = platform::RoundEven(Y > strip_end ? Y - grid.CurPatExtraHeight : Y);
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
  const float y = Y - static_cast<float>(StripTop(grid));
  if (y >= kSourceItemTop && y < kSourceItemTop + kItemHeight) return StripBand::Source;
  if (y >= kUpperKeysTop && y < kUpperKeysTop + 2 * kOctaveHeight) return StripBand::Keys;
  if (y >= kMorePropItemTop && y < kMorePropItemTop + kItemHeight) return StripBand::MoreProp;
  if (y >= kDeleteItemTop && y < kDeleteItemTop + kItemHeight) return StripBand::Delete;
  return StripBand::None;
}

}  // namespace songloom
