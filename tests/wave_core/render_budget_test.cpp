// The budget of a whole render: the waves it holds together, not each on its own, are held to
// half the memory; each wave is still held to what a WAVE file holds.
#include "wave_core/render_budget.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/app_error.h"

using namespace platform;
using namespace wavecore;

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

bool Refused(auto take) {
  try {
    take();
  } catch (const AppError& error) {
    return error.Number == static_cast<int32_t>(ErrorNumber::OutOfMemory);
  }
  return false;
}

TEST(RenderBudget, WavesEachWithinTheBudgetAreRefusedOnceTogetherTheyPassIt) {
  // 100 MB of memory: a render may hold 50 MB, and one 16-bit stereo second holds 176 404 bytes
  // (44 101 positions of two channels).
  RenderBudget budget(100 * kMiB);
  EXPECT_EQ(budget.Limit(), 50 * kMiB);
  int takes = 0;
  while (!Refused([&] { budget.Take(44100, 2, 16); })) ++takes;
  EXPECT_EQ(takes, static_cast<int>(50 * kMiB / 176404));
  const uint64_t held = budget.Held();
  EXPECT_EQ(held, static_cast<uint64_t>(takes) * 176404);
  // A refusal counts nothing; letting go of one wave makes room for it again.
  budget.Release(176404);
  budget.Take(44100, 2, 16);
  EXPECT_EQ(budget.Held(), held);
}

TEST(RenderBudget, WhatTheRenderHeldBeforeCountsAndAWaveMadeCountsItsArrays) {
  RenderBudget budget(4 * kMiB);
  budget.Keep(2 * kMiB - 1000);
  WaveType wave;
  wave.Length = 400;
  wave.Left.Redim(400);
  wave.Right.Redim(400);
  // 802 bytes each: 1604 bytes do not fit beside the 1000 that are left.
  EXPECT_EQ(Wave_HeldBytes(wave), 2 * 401 * sizeof(Sample));
  EXPECT_TRUE(Refused([&] { budget.Take(wave); }));
  wave.Right = SampleArray();
  budget.Take(wave);
  EXPECT_EQ(budget.Held(), 2 * kMiB - 198);
  // Letting go of more than is held leaves nothing held.
  budget.Release(4 * kMiB);
  EXPECT_EQ(budget.Held(), 0u);
}

TEST(RenderBudget, EachWaveIsStillHeldToWhatAWaveFileHolds) {
  // With the memory unknown only the file's bound applies, to each wave on its own.
  RenderBudget budget(0);
  constexpr int64_t kMostStereo = (std::numeric_limits<int32_t>::max() - 36) / 4;
  budget.Take(kMostStereo, 2, 16);
  budget.Take(kMostStereo, 2, 16);
  EXPECT_TRUE(Refused([&] { budget.Take(kMostStereo + 1, 2, 16); }));
  EXPECT_TRUE(Refused([&] { budget.Take(std::numeric_limits<int64_t>::max(), 2, 16); }));
}

}  // namespace
