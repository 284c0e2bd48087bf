// The texts of pan, percentages and the stepping speed.
#include "composer/cycle_editor/pattern_texts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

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
  char folder_name[] = "/tmp/comma-locale-XXXXXX";
  ASSERT_NE(mkdtemp(folder_name), nullptr);
  const std::filesystem::path folder = folder_name;
  const std::filesystem::path source = folder / "comma_source";
  {
    std::FILE* file = std::fopen(source.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\nEND LC_NUMERIC\n", file);
    std::fclose(file);
  }
  const std::string make = "localedef -c -i " + source.string() + " -f ANSI_X3.4-1968 " +
                           (folder / "comma").string() + " >/dev/null 2>&1";
  std::system(make.c_str());
  setenv("LOCPATH", folder.c_str(), 1);
  const bool comma = std::setlocale(LC_NUMERIC, "comma") != nullptr;
  std::string text;
  if (comma) text = SteppingSpeedText(3.0f, 3.0f / 200, 16);
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);
  if (!comma) GTEST_SKIP() << "no comma locale could be made";
  EXPECT_EQ(text, "12.5tk,320/min.");
}

}  // namespace
