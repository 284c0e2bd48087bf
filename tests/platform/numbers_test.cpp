// Rounding, narrowing, division and the checked array.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/numbered_array.h"
#include "platform/numbers.h"

using namespace platform;

namespace {

// Checks number conversion, checked arithmetic and the array with checked positions, at the edges
// of their ranges. The failing cases go through ExpectError, which runs an action and compares the
// AppError it raises with the expected number and that number's standard description. An action
// that returns normally counts as a failure, and an exception of another type is not caught here.
void ExpectError(ErrorNumber number, auto&& action) {
  try {
    action();
    ADD_FAILURE() << "no error raised";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, static_cast<int32_t>(number));
    EXPECT_EQ(error.Description, ErrorDescription(number));
  }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int32_t out;
  };
  // 2.5 and 3.5 lie halfway and go to the even 2 and 4; 2.4999 and 2.5001 are not halves and go to
  // the nearest number.
  const Case cases[] = {{.in = 2.5, .out = 2},    {.in = 3.5, .out = 4},    {.in = -2.5, .out = -2},
                        {.in = -3.5, .out = -4},  {.in = 0.5, .out = 0},    {.in = 1.5, .out = 2},
                        {.in = 2.4999, .out = 2}, {.in = 2.5001, .out = 3}, {.in = -0.4, .out = 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CLng(c.in), c.out) << c.in;
    EXPECT_EQ(CInt(c.in), c.out) << c.in;
  }
}

TEST(Rounding, IntRoundsDown) {
  EXPECT_EQ(Int(2.9), 2.0);
  // Rounding down differs from cutting off the fraction below zero: -2.1 gives -3, not -2.
  EXPECT_EQ(Int(-2.1), -3.0);
  EXPECT_EQ(Int(-3.0), -3.0);
}

TEST(Rounding, OutOfRangeAndNotANumberOverflow) {
  ExpectError(ErrorNumber::Overflow, [] { CInt(32767.5); });  // rounds to 32768
  ExpectError(ErrorNumber::Overflow, [] { CInt(-32768.6); });
  // Halfway between 2147483647 and 2147483648 the even neighbour is the upper one, just past the
  // largest int32_t.
  ExpectError(ErrorNumber::Overflow, [] { CLng(2147483647.5); });
  ExpectError(ErrorNumber::Overflow, [] { CLng(std::nan("")); });
  ExpectError(ErrorNumber::Overflow, [] { CLng(std::numeric_limits<double>::infinity()); });
  // The range is checked after rounding: 32766.5 goes to the even 32766, and -32768.4 to -32768,
  // which still fits.
  EXPECT_EQ(CInt(32766.5), 32766);
  EXPECT_EQ(CInt(-32768.4), -32768);
  EXPECT_EQ(CLng(-2147483648.0), std::numeric_limits<int32_t>::min());
}

TEST(Narrowing, RaisesOverflowOutsideTheTarget) {
  EXPECT_EQ((Narrow<int16_t>(int32_t{-32768})), -32768);
  ExpectError(ErrorNumber::Overflow, [] { Narrow<int16_t>(int32_t{32768}); });
  ExpectError(ErrorNumber::Overflow, [] { Narrow<uint8_t>(int32_t{-1}); });
}

TEST(Division, ByZeroAndLowestByMinusOne) {
  // The quotient -3.5 is cut towards zero, unlike Int, which would give -4.
  EXPECT_EQ(CheckedDiv(7, -2), -3);
  ExpectError(ErrorNumber::DivisionByZero, [] { CheckedDiv(1, 0); });
  // The result would be 2147483648, one more than int32_t holds; the plain C++ division is
  // undefined.
  ExpectError(ErrorNumber::Overflow, [] { CheckedDiv(std::numeric_limits<int32_t>::min(), -1); });
}

TEST(NumberedArray, PositionsRunFromZeroToUpper) {
  // The argument is the highest position, not the size: 3 gives four elements, 0 to 3.
  NumberedArray<int16_t> samples(3);
  EXPECT_EQ(samples.Upper(), 3);
  samples[3] = 7;
  samples.RedimPreserve(5);
  EXPECT_EQ(samples[3], 7);
  EXPECT_EQ(samples[5], 0);
  samples.Redim(2);
  EXPECT_EQ(samples[2], 0);
  ExpectError(ErrorNumber::SubscriptOutOfRange, [&] { samples[3]; });
  ExpectError(ErrorNumber::SubscriptOutOfRange, [&] { samples[-1]; });
}

TEST(NumberedArray, ReservedRoomIsFilledWithoutMovingTheElements) {
  NumberedArray<int16_t> samples(1);
  samples[1] = 9;
  samples.Reserve(1000);
  EXPECT_EQ(samples.Upper(), 1);
  EXPECT_EQ(samples[1], 9);
  ExpectError(ErrorNumber::SubscriptOutOfRange, [&] { samples[2]; });
  // Taken after Reserve, which may itself move the elements. From here on growing to position 1000
  // must keep the same address.
  const int16_t* before = samples.data();
  samples.RedimPreserve(1000);
  EXPECT_EQ(samples.data(), before);
  EXPECT_EQ(samples[1], 9);
  EXPECT_EQ(samples[1000], 0);
}

TEST(NumberedArray, CanHoldNothing) {
  NumberedArray<int16_t> none;
  EXPECT_EQ(none.Upper(), -1);
  EXPECT_TRUE(none.Empty());
  ExpectError(ErrorNumber::SubscriptOutOfRange, [&] { none[0]; });
  // An upper position of 0 means one element, while an array that holds nothing reports -1.
  none.Redim(0);
  EXPECT_EQ(none.Upper(), 0);
}

}  // namespace
