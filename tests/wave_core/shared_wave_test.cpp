// A wave shared by its copies until one of them is changed.
#include "wave_core/shared_wave.h"

#include <gtest/gtest.h>

using namespace wavecore;

namespace {

// Checks that copies of a SharedWave use one wave until a Write separates them, and that an empty
// one reads as a default record. Ramp gives sample i the value i, so a changed sample is easy to
// tell.
WaveType Ramp(int32_t length) {
  WaveType wave;
  wave.Channels = 1;
  wave.Length = length;
  wave.Left.Redim(length);
  for (int32_t i = 1; i <= length; ++i) wave.Left[i] = static_cast<Sample>(i);
  return wave;
}

TEST(SharedWave, CopiesShareOneWaveUntilOneIsChanged) {
  SharedWave first(Ramp(100));
  SharedWave second = first;
  EXPECT_TRUE(first.Shared());
  EXPECT_EQ(first.Identity(), second.Identity());
  EXPECT_EQ(first.Read().Left.data(), second.Read().Left.data());

  second.Write().Left[5] = -1;
  EXPECT_NE(first.Identity(), second.Identity());
  EXPECT_FALSE(first.Shared());
  EXPECT_EQ(first.Read().Left[5], 5);
  EXPECT_EQ(second.Read().Left[5], -1);
  EXPECT_NE(first, second);
  // A wave held alone is changed where it lies.
  const void* own = second.Identity();
  // Putting 5 back makes the contents equal again while the identities still differ, so equality
  // must compare the waves themselves.
  second.Write().Left[5] = 5;
  EXPECT_EQ(second.Identity(), own);
  EXPECT_EQ(first, second);
}

TEST(SharedWave, NoWaveReadsAsTheDefaultRecord) {
  const SharedWave none;
  EXPECT_EQ(none.Identity(), nullptr);
  EXPECT_EQ(none.Read(), WaveType{});
  EXPECT_EQ(none, SharedWave(WaveType{}));
  SharedWave written;
  // Writing through an empty SharedWave must first give it a record of its own.
  written.Write().Length = 3;
  EXPECT_EQ(written.Read().Length, 3);
}

}  // namespace
