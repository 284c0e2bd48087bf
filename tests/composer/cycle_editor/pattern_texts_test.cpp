// The texts of pan, percentages and the stepping speed.
#include "composer/cycle_editor/pattern_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/comma_locale.h"

using namespace songloom;

namespace {

TEST(PatternTexts, PanAsRowTextAndAsLabel) {
  struct Case {
    int32_t side;
    const char* row;
    const char* label;
  };
  const Case cases[] = {
      {.side = 0, .row = "Mid", .label = "Mid"},
      {.side = -100, .row = "L100%", .label = "Left 100%"},
      {.side = -1, .row = "L1%", .label = "Left 1%"},
      {.side = 99, .row = "R99%", .label = "Right 99%"},
      {.side = 100, .row = "R100%", .label = "Right100%"},
      {.side = 50, .row = "R50%", .label = "Right 50%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PanRowText(c.side), c.row) << c.side;
    EXPECT_EQ(PanLabelText(c.side), c.label) << c.side;
  }
  EXPECT_EQ(PercentText(200), "200%");
  EXPECT_EQ(PercentText(0), "0%");
}

TEST(PatternTexts, SteppingSpeedInTicksAndStepsPerMinute) {
  EXPECT_EQ(SteppingSpeedText(3.0f, 3.0f / 200, 16), "12.5tk,320/min.");
  EXPECT_EQ(SteppingSpeedText(2.0f, 2.0f / 240, 12), "20tk,360/min.");
  EXPECT_EQ(SteppingSpeedText(3.0f, 3.0f / 200, 7), "28.6tk,140/min.");
}

// A window program takes the user's locale for the C library's numbers; the stepping speed
// keeps its full stop under a locale whose decimal point is a comma.
TEST(PatternTexts, SteppingSpeedKeepsItsFullStopUnderACommaLocale) {
  std::string text;
  {
    const ScopedCommaNumbers comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale could be made";
    text = SteppingSpeedText(3.0f, 3.0f / 200, 16);
  }
  EXPECT_EQ(text, "12.5tk,320/min.");
}

}  // namespace
