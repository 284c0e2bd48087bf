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
  // Scrolled far right the first column still starts at its own block.
  EXPECT_EQ(DetailColumns({-2000, -1995}), (std::vector<int32_t>{-2000, -1963}));
}

// A bar pattern of `ticks` ticks with blocks at the given ticks.
TuneType BarPattern(int32_t ticks, const std::vector<int32_t>& starts) {
  TuneType tune;
  tune.TicksPerCycle = ticks;
  tune.BlockCount = static_cast<int32_t>(starts.size());
  tune.Blocks.Redim(tune.BlockCount);
  for (int32_t b = 1; b <= tune.BlockCount; ++b) tune.Blocks[b].StartTick = starts[b - 1];
  return tune;
}

// Blocks every `gap` ticks from `first` on, `count` of them.
std::vector<int32_t> Ticks(int32_t first, int32_t gap, int32_t count) {
  std::vector<int32_t> ticks;
  for (int32_t i = 0; i < count; ++i) ticks.push_back(first + gap * i);
  return ticks;
}

TEST(GridGeometry, DetailColumnsOfAPatternFollowTheGridAndWidenTheOpenBox) {
  const TuneType tune = BarPattern(16, {0, 1, 14});
  const GridPlace grid{.PatRowLeft = -40};
  const std::vector<int32_t> columns = DetailColumns(grid, tune);
  EXPECT_EQ(columns, (std::vector<int32_t>{-40, -3, 34}));
  // The frame ends at -40 - 1 + 80 + 2 = 41; the last column's pictures at 35..64.
  EXPECT_EQ(DetailAreaRight(BarFrame(grid, 16), columns), 66);
  EXPECT_EQ(DetailAreaRight(BarFrame(grid, 16), {-40}), 41);
  EXPECT_EQ(DetailAreaRight(BarFrame(grid, 16), {}), 41);
}

TEST(GridGeometry, HorizontalRangeReachesTheLastDetailColumn) {
  // A grid 760 wide (744 beside the vertical bar) and one pattern of 200 ticks: the pattern's
  // own range is 1000 - 380 = 620, which shows up to 620 + 744 - 10 = 1354 pixels from tick 0.
  struct Case {
    const char* name;
    TuneType tune;
    int32_t maximum;
  };
  const Case cases[] = {
      {.name = "columns under their blocks",
       .tune = BarPattern(200, Ticks(0, 8, 25)),
       .maximum = 620},
      {.name = "columns past the box, inside the range",
       .tune = BarPattern(200, {190, 192, 194}),
       .maximum = 620},
      // 20 blocks 2 ticks apart from tick 160: the last column at 800 + 19 x 37 = 1503, the box
      // to 1535; scrolled fully right that edge lies 10 pixels inside the shown grid.
      {.name = "blocks 2 ticks apart", .tune = BarPattern(200, Ticks(160, 2, 20)), .maximum = 811},
  };
  for (const Case& c : cases) {
    TrackType track;
    track.Kind = TrackKind_BarCycle;
    track.TuneCount = 2;
    track.Tunes.Redim(2);
    track.Tunes[1] = BarPattern(100, {0});
    track.Tunes[2] = c.tune;
    const ScrollRange range = HorizontalRange(track, 760, 744);
    EXPECT_EQ(range.Maximum, c.maximum) << c.name;
    EXPECT_EQ(range.Step, 380) << c.name;
    const int32_t last = DetailColumns({.PatRowLeft = 10 - range.Maximum}, c.tune).back();
    EXPECT_LE(last + 1 + kItemWidth, 744 - 10) << c.name;
  }
}

TEST(GridGeometry, HorizontalRangeOfStepsAndSingleFilesIsTheirLength) {
  TrackType track;
  track.Kind = TrackKind_StepCycle;
  track.TuneCount = 1;
  track.Tunes.Redim(1);
  track.Tunes[1] = BarPattern(200, Ticks(0, 1, 30));
  track.Tunes[1].StepCount = 40;
  EXPECT_EQ(HorizontalRange(track, 600, 584).Maximum, 1480 - 300);
  track.Kind = TrackKind_SingleFile;
  EXPECT_EQ(HorizontalRange(track, 600, 584).Maximum, 1000 - 300);
  EXPECT_EQ(HorizontalRange(track, 3000, 2984).Maximum, 10);
}

}  // namespace
