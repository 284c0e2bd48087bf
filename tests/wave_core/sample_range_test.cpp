// Rounding computed values into the sample range.
#include "wave_core/sample_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace wavecore;

namespace {

// Checks RoundHalfEven against std::nearbyint on ties, large values and signed zeros, then
// RoundClip at its limits.
TEST(RoundHalfEven, AgreesWithTheLibraryRounding) {
  const double values[] = {0.5,          1.5,         2.5,   -0.5,     -1.5,
                           -2.5,         3.4999999,   687.5, -32768.5, 0x1p51 - 0.5,
                           0x1p51 + 0.5, -0x1p52 - 1, 1e300, 0.0,      -0.0};
  for (double value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(RoundHalfEven(value), std::nearbyint(value));
  }
  EXPECT_EQ(RoundClip(std::numeric_limits<double>::infinity(), SampleRange{}), 32767);
  EXPECT_EQ(RoundClip(-1e300, SampleRange{.Min = -128, .Max = 127}), -128);
  // 98301 lies inside this range, three times the 16-bit one, yet the result must still stop at
  // 32767.
  EXPECT_EQ(RoundClip(98301, SampleRange{.Min = -98304, .Max = 98301}), 32767);
}

}  // namespace
