// The time ruler's marks.
#include <gtest/gtest.h>

#include "composer/arrangement/ruler_marks.h"
#include "composer/shell/ruler_steps.h"

using namespace songloom;

namespace {

// Checks where the time ruler puts its marks and what it writes at them for a given width, first
// tick, zoom, tick time and tempo. The step table has to be built before any marks are asked for,
// which the fixture does ahead of each test.
class RefreshDrawScale : public ::testing::Test {
 protected:
  void SetUp() override { BuildRulerStepTable(); }
};

}  // namespace

TEST_F(RefreshDrawScale, MarksOnTheStepAtTheirTicks) {
  const RulerMarks marks = RulerMarks_For(457, 0, 1, 0.01f, 100);
  EXPECT_FLOAT_EQ(marks.Step, 0.75f);
  ASSERT_GE(marks.Marks.size(), 3u);
  const struct {
    float X;
    const char* Text;
  } want[] = {{.X = 0, .Text = "00"}, {.X = 75, .Text = "00.75"}, {.X = 150, .Text = "01.50"}};
  // At 10 ms a tick and 1 pixel a tick, 0.75 seconds are 75 ticks and so 75 pixels.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(marks.Marks[i].X, want[i].X);
    EXPECT_EQ(marks.Marks[i].Text, want[i].Text);
  }
  EXPECT_FALSE(marks.SingleLabel);
}

TEST_F(RefreshDrawScale, FasterTempoKeepsTheTickTime) {
  const RulerMarks marks = RulerMarks_For(457, 0, 1, 0.01f, 200);
  EXPECT_FLOAT_EQ(marks.Step, 0.5f);
  ASSERT_GE(marks.Marks.size(), 2u);
  // At tempo 200 a tick lasts 5 ms, so half a second takes 100 ticks.
  EXPECT_FLOAT_EQ(marks.Marks[1].X, 100);
  EXPECT_EQ(marks.Marks[1].Text, "00.50");
}

TEST_F(RefreshDrawScale, NarrowRulerShowsOneLabel) {
  const RulerMarks marks = RulerMarks_For(40, 150, 1, 0.01f, 100);
  EXPECT_TRUE(marks.SingleLabel);
  EXPECT_TRUE(marks.Marks.empty());
  // The one label gives the time at the left edge: 150 ticks of 10 ms.
  EXPECT_EQ(marks.StartText, "01.50");
}

TEST_F(RefreshDrawScale, ScrolledViewStartsBetweenMarks) {
  const RulerMarks marks = RulerMarks_For(457, 30, 2, 0.01f, 100);
  ASSERT_FALSE(marks.Marks.empty());
  for (const RulerMark& mark : marks.Marks) {
    // A mark may begin slightly left of the ruler, by less than 5 pixels, but none may start past
    // its right end.
    EXPECT_GT(mark.X, -5);
    EXPECT_LT(mark.X, 457);
  }
}
