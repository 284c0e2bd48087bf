// Leading-number reading and number texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/app_error.h"
#include "platform/text.h"
#include "tests/common/comma_locale.h"

using namespace platform;

namespace {

// Checks both directions between numbers and text. Val reads as much of a number as it finds and
// gives 0 for none, while StrictNumber raises TypeMismatch unless the whole text is one number.
// Str, FormatNumber and ShortestFloatText write numbers, each with its own rules for signs, zeros
// and digits. Trimming, comparing without case and splitting are covered too, mostly through
// tables of cases.
TEST(Val, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that cannot continue the number: "1.2.3" ends at the
  // second point and gives 1.2. D marks an exponent just as E does, so "2D2" is 200.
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
  // The blank stands where a negative number has its minus sign.
  EXPECT_EQ(Str(2), " 2");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(-2), "-2");
}

TEST(TextHelpers, TrimAndCaselessCompare) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_TRUE(EqualNoCase("Show More", "show more"));
  // One text is the beginning of the other, so comparing only up to the shorter length would
  // wrongly match.
  EXPECT_FALSE(EqualNoCase("Show More", "Show Mor"));
}

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST(FormatNumber, Patterns) {
  // A 0 in the pattern is a digit that is always written, a # one that is dropped when it would be
  // a trailing zero: with "0.00#", 0.2 gives 0.20 and 0.1875 gives 0.188. Digits before the point
  // are filled up with zeros but never cut, so 123 under "00" stays 123. A negative number that
  // rounds to zero loses its sign.
  const PatternCase cases[] = {
      {.value = 0.015f, .pattern = "0.0###", .text = "0.015"},
      {.value = 0.2, .pattern = "0.00#", .text = "0.20"},
      {.value = 0.1875, .pattern = "0.00#", .text = "0.188"},
      {.value = 0.015, .pattern = "0.0###", .text = "0.015"},
      {.value = 0.5, .pattern = "0.0###", .text = "0.5"},
      {.value = 0.00005, .pattern = "0.0###", .text = "0.0001"},  // halves away from zero
      {.value = 5.5, .pattern = "00.00", .text = "05.50"},
      {.value = 0, .pattern = "00.00", .text = "00.00"},
      {.value = 59.995, .pattern = "00.00", .text = "60.00"},
      {.value = 125.125, .pattern = "00.00", .text = "125.13"},
      {.value = 0.125, .pattern = "0.00", .text = "0.13"},
      {.value = -0.125, .pattern = "0.00", .text = "-0.13"},
      {.value = -0.001, .pattern = "0.00", .text = "0.00"},
      {.value = 9.999, .pattern = "0.00", .text = "10.00"},
      {.value = 7, .pattern = "00", .text = "07"},
      {.value = 123, .pattern = "00", .text = "123"},
      {.value = 1234567.5, .pattern = "0.00", .text = "1234567.50"},
  };
  for (const PatternCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  }
}

TEST(ShortestFloatText, SevenDigitsAndNoLeadingZero) {
  EXPECT_EQ(ShortestFloatText(0.5f), ".5");
  EXPECT_EQ(ShortestFloatText(-0.25f), "-.25");
  EXPECT_EQ(ShortestFloatText(0), "0");
  EXPECT_EQ(ShortestFloatText(3), "3");
  EXPECT_EQ(ShortestFloatText(1.5f), "1.5");
  EXPECT_EQ(ShortestFloatText(0.1f), ".1");
  EXPECT_EQ(ShortestFloatText(1.0f / 3), ".3333333");
  EXPECT_EQ(ShortestFloatText(1234567), "1234567");
  // Eight digits are one too many: the number is rounded to seven, 1.234568, and written with an
  // exponent.
  EXPECT_EQ(ShortestFloatText(12345678), "1.234568E+07");
}

// A window program takes the user's locale for the C library; the number texts of files and
// fields keep their full stop under a locale whose decimal point is a comma.
TEST(NumberTexts, KeepTheirFullStopUnderACommaLocale) {
  // The results are gathered under the comma locale and compared after it has ended, so the checks
  // and their messages run under the usual one.
  double read = 0;
  double strict = 0;
  std::string shortest;
  std::string formatted;
  {
    const ScopedCommaNumbers comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale could be made";
    read = Val("1.5");
    strict = StrictNumber("2.25");
    shortest = ShortestFloatText(0.5f);
    // 12.25 is exact in binary, so this is a true half and goes away from zero to 12.3.
    formatted = FormatNumber(12.25, "0.0");
  }
  EXPECT_EQ(read, 1.5);
  EXPECT_EQ(strict, 2.25);
  EXPECT_EQ(shortest, ".5");
  EXPECT_EQ(formatted, "12.3");
}

}  // namespace

TEST(Split, FollowsTheProgramsRules) {
  using Parts = std::vector<std::string>;
  struct Case {
    const char* text;
    std::size_t limit;
    Parts parts;
  };
  // Separators make one part more than their number, so ";" gives two empty parts; only the empty
  // text gives none. The limit counts parts, and the last one keeps the rest undivided: "1;2;3;4"
  // with 2 gives "1" and "2;3;4". Blanks next to a separator are kept.
  const Case cases[] = {
      {.text = "", .limit = std::string_view::npos, .parts = {}},
      {.text = "a;", .limit = std::string_view::npos, .parts = {"a", ""}},
      {.text = ";", .limit = std::string_view::npos, .parts = {"", ""}},
      {.text = "1; 2;3", .limit = std::string_view::npos, .parts = {"1", " 2", "3"}},
      {.text = "1;2;3;4", .limit = 2, .parts = {"1", "2;3;4"}},
      {.text = "1;2", .limit = 5, .parts = {"1", "2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, ';', c.limit), c.parts) << c.text;
}

TEST(StrictNumber, TakesOnlyAWholeNumberText) {
  // Blanks around the number are allowed, but one inside, as in "1 2", is refused, although Val
  // skips it.
  EXPECT_EQ(StrictNumber(" 12 "), 12);
  EXPECT_EQ(StrictNumber("-2.5"), -2.5);
  EXPECT_EQ(StrictNumber("+.5"), 0.5);
  EXPECT_EQ(StrictNumber("1e3"), 1000);
  EXPECT_EQ(StrictNumber("2D2"), 200);
  EXPECT_EQ(StrictNumber("7."), 7);
  // Val reads some of these: "12a" as 12 and "&H10" as 16. Here a leftover character, an
  // unfinished exponent or a text without digits raises the error.
  for (const char* bad : {"", "  ", "12a", "1 2", "abc", ".", "-", "1e", "&H10", "0x10", "inf"}) {
    try {
      StrictNumber(bad);
      ADD_FAILURE() << bad;
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, static_cast<int32_t>(ErrorNumber::TypeMismatch)) << bad;
    }
  }
}
