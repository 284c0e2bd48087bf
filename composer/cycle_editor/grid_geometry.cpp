// Where everything lies on the pattern grid.
#include "composer/cycle_editor/grid_geometry.h"

#include <algorithm>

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

}  // namespace songloom
