// The render budget: what one render holds at once against half the physical memory, and a
// stretch past it refused before the library is asked.
#include "kids/engine/render_budget.h"

#include <gtest/gtest.h>

#include <vector>

#include "kids/engine/step_stretches.h"
#include "platform/app_error.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/fake_pitch_library.h"

using namespace totloom;

namespace {

WaveType StereoOf(int32_t length) {
  return MakeWave(std::vector<Sample>(static_cast<size_t>(length), 100),
                  std::vector<Sample>(static_cast<size_t>(length), 100));
}

// The description of what `work` raises, or "" when it raises nothing.
template <typename Work>
std::string Raised(Work work) {
  try {
    work();
  } catch (const platform::AppError& error) {
    return error.Description;
  }
  return "";
}

TEST(RenderBudget, CountsWhatTheRenderHoldsAtOnce) {
  // Half of 4,000,000 bytes: 2,000,000, that is 499,999 stereo samples beside position 0.
  RenderBudget budget(4'000'000);
  const WaveType first = StereoOf(300'000);
  budget.Hold(first);
  EXPECT_EQ(budget.HeldBytes(), 1'200'004u);
  // Each wave alone fits; the two together do not.
  EXPECT_EQ(Raised([&] { budget.Require(300'000, 2); }), "Out of memory");
  EXPECT_EQ(Raised([&] { budget.Require(198'998, 2); }), "");
  budget.Release(first);
  EXPECT_EQ(budget.HeldBytes(), 0u);
  EXPECT_EQ(Raised([&] { budget.Require(499'999, 2); }), "");
  EXPECT_EQ(Raised([&] { budget.Require(500'000, 2); }), "Out of memory");

  // Without a memory size only what a WAVE file holds bounds a wave.
  const RenderBudget unbounded(0);
  EXPECT_EQ(Raised([&] { unbounded.Require(100'000'000, 2); }), "");
  EXPECT_EQ(Raised([&] { unbounded.Require(int64_t{1} << 31, 2); }), "Out of memory");
}

TEST(RenderBudget, AStretchPastTheBudgetIsNeverMade) {
  FakePitchLibrary library;
  RenderBudget budget(400'000);  // room for 49,999 stereo samples
  StepStretches stretches(&budget);
  const WaveType beat = StereoOf(30'000);
  // Twice the beat's length would pass the budget: refused before the library is asked.
  EXPECT_EQ(Raised([&] { stretches.Stretched({.Factor = 2}, beat); }), "Out of memory");
  EXPECT_TRUE(library.Calls.empty());
  EXPECT_EQ(stretches.Made(), 0);

  // At its own length it fits, is held while the stretches last, and made only once.
  EXPECT_EQ(stretches.Stretched({.Factor = 1}, beat).Length, 30'000);
  EXPECT_EQ(stretches.Stretched({.Factor = 1}, beat).Length, 30'000);
  EXPECT_EQ(library.Calls.size(), 2u);
  EXPECT_EQ(budget.HeldBytes(), 120'004u);
  // A second stretch that would fit alone does not fit beside the first.
  EXPECT_EQ(Raised([&] { stretches.Stretched({.Factor = 1.5f}, beat); }), "Out of memory");
}

}  // namespace
