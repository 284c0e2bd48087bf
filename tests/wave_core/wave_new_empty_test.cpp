// The empty wave.
#include <gtest/gtest.h>

#include "wave_core/wave.h"

using namespace wavecore;

namespace {

// Checks that the given format comes back unchanged on a wave of length zero, with both channels
// ending at index 0, no runs and the compacted mark unset.
TEST(WaveNewEmpty, TakesTheFormatItIsGiven) {
  const WaveType wave = Wave_NewEmpty({.Bits = 8, .Channels = 1, .SampleRate = 22050});
  EXPECT_EQ(wave.Bits, 8);
  EXPECT_EQ(wave.Channels, 1);
  EXPECT_EQ(wave.SampleRate, 22050);
  EXPECT_EQ(wave.Length, 0);
  EXPECT_EQ(wave.Left.Upper(), 0);
  EXPECT_EQ(wave.Right.Upper(), 0);
  EXPECT_FALSE(wave.Compacted);
  EXPECT_EQ(wave.LeftSegCount + wave.RightSegCount, 0);
  EXPECT_TRUE(wave.LeftSegs.Empty());
}

}  // namespace
