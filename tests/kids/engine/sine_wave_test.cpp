// The default beep, beside the composer's click made by the same routine.
#include "kids/engine/sine_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "wave_core/wave_file.h"

using namespace totloom;

namespace {

TEST(MakeSineWave, TwoTenthsOfASecondGlidingFrom650To700Hz) {
  const WaveType beep = MakeSineWave();
  ASSERT_EQ(beep.Length, 8820);
  EXPECT_EQ(beep.Channels, 2);
  EXPECT_EQ(beep.Left[1], 0);
  EXPECT_EQ(beep.Left[8820], 0);
  EXPECT_EQ(beep.Right, beep.Left);
  int peak = 0;
  for (int i = 1; i <= beep.Length; ++i) peak = std::max(peak, std::abs(int{beep.Left[i]}));
  const auto crossings = [&](int from, int to) {
    int count = 0;
    for (int i = from + 1; i <= to; ++i) count += (beep.Left[i - 1] < 0) != (beep.Left[i] < 0);
    return count;
  };
  const int crossings_first = crossings(1, 2205);
  const int crossings_last = crossings(6616, 8820);
  EXPECT_LE(peak, 22937);
  EXPECT_GT(peak, 20000);
  // A quarter of the tone (0.05 s) near its start sounds near 650 Hz, near its end near 700 Hz:
  // two sign changes per period.
  EXPECT_NEAR(crossings_first / 2.0 / 0.05, 656, 15);
  EXPECT_NEAR(crossings_last / 2.0 / 0.05, 694, 15);
  // The fade: each sample is (sin x a x (N - i)) / N, so late samples are small.
  EXPECT_LE(std::abs(int{beep.Left[8819]}), 3);
}

TEST(MakeSineWave, TheComposersClickIsUnchanged) {
  EXPECT_EQ(Wave_MakeDefault(WaveFormat{}).Length, 265);
}

}  // namespace
