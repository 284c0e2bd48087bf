// Where the pattern grid places rows, ticks, blocks, steps and detail columns.
#include "composer/cycle_editor/grid_geometry.h"

#include <gtest/gtest.h>

using namespace songloom;

namespace {

TEST(GridGeometry, RowsBelowTheCurrentPatternMoveDownByItsExtraHeight) {
  GridPlace grid{.PatRowLeft = 10, .PatRowTop = 6, .CurPatExtraHeight = 221, .CurTune = 2};
  EXPECT_EQ(RowTop(grid, 1), 5);
  EXPECT_EQ(RowTop(grid, 2), 27);
  EXPECT_EQ(RowTop(grid, 3), 6 + 44 + 221 - 1);
  grid.CurTune = 1;
  EXPECT_EQ(RowTop(grid, 3) - RowTop(grid, 1), 22 + 22 + 221);
  grid.PatRowTop = -16;
  EXPECT_EQ(RowTop(grid, 1), -17);
  EXPECT_EQ(RowBase(RowTop(grid, 1)), 0);
}

TEST(GridGeometry, BarAndStepSpans) {
  const GridPlace grid{.PatRowLeft = 10};
  EXPECT_EQ(TickX(grid, 0), 9);
  EXPECT_EQ(TickX(grid, 16), 89);
  EXPECT_EQ(BarFrame(grid, 16).Left, 9);
  EXPECT_EQ(BarFrame(grid, 16).Right, 91);
  EXPECT_EQ(BlockSpan(grid, 2, 3).Left, 20);
  EXPECT_EQ(BlockSpan(grid, 2, 3).Right, 35);
  EXPECT_EQ(StepColumnX(grid, 3), 84);
  EXPECT_EQ(StepFrame(grid, 16).Left, 7);
  EXPECT_EQ(StepFrame(grid, 16).Right, 7 + 592 + 1);
}

TEST(GridGeometry, DetailColumnsKeep37PixelsApart) {
  EXPECT_EQ(DetailColumns({10, 15, 400}), (std::vector<int32_t>{10, 47, 400}));
  EXPECT_EQ(DetailColumns({10, 15, 20, 90}), (std::vector<int32_t>{10, 47, 84, 121}));
  EXPECT_TRUE(DetailColumns({}).empty());
}

}  // namespace
