// Leading-number reading and number texts.
#include <gtest/gtest.h>

#include "platform/text.h"

using namespace platform;

namespace {

TEST(Val, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {.text = "", .value = 0},
      {.text = "abc", .value = 0},
      {.text = "44100", .value = 44100},
      {.text = " 2", .value = 2},
      {.text = "-12.5kHz", .value = -12.5},
      {.text = "+7", .value = 7},
      {.text = "1 2 3", .value = 123},  // blanks inside a number are skipped
      {.text = "\t5\n", .value = 5},
      {.text = ".5", .value = 0.5},
      {.text = "3.", .value = 3},
      {.text = "1e3", .value = 1000},
      {.text = "2D2", .value = 200},
      {.text = "4e", .value = 4},  // an exponent without digits is not read
      {.text = "4e+x", .value = 4},
      {.text = "-", .value = 0},
      {.text = "1.2.3", .value = 1.2},
      {.text = "&HFF", .value = 255},
      {.text = "&HFFFF", .value = -1},  // four hex digits are a 16-bit value
      {.text = "&H10000", .value = 65536},
      {.text = "&HFFFFFF", .value = 16777215},
      {.text = "&H910000", .value = 0x910000},
      {.text = "&O17", .value = 15},
      {.text = "&Hxyz", .value = 0},
      {.text = "&", .value = 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Str, PutsABlankBeforeANonNegativeNumber) {
  EXPECT_EQ(Str(2), " 2");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(-2), "-2");
}

TEST(TextHelpers, TrimAndCaselessCompare) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_TRUE(EqualNoCase("Show More", "show more"));
  EXPECT_FALSE(EqualNoCase("Show More", "Show Mor"));
}

}  // namespace
