// The stretches of one render: each made once, and counted against the render budget before the
// library is asked, so a stretch past the budget is never made.
#include "kids/engine/step_stretches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_error.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/fake_pitch_library.h"
#include "wave_core/render_budget.h"

using namespace totloom;

namespace {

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

TEST(StepStretches, AStretchPastTheBudgetIsNeverMade) {
  FakePitchLibrary library;
  wavecore::RenderBudget budget(400'000);  // 200,000 bytes: 49,999 stereo samples
  const WaveType beat =
      MakeWave(std::vector<Sample>(30'000, 100), std::vector<Sample>(30'000, 100));
  {
    StepStretches stretches(&budget);
    // Twice the beat's length would pass the budget: refused before the library is asked.
    EXPECT_EQ(Raised([&] { stretches.Stretched({.Factor = 2}, beat); }), "Out of memory");
    EXPECT_TRUE(library.Calls.empty());
    EXPECT_EQ(stretches.Made(), 0);

    // At its own length it fits, is held while the stretches last, and is made only once.
    EXPECT_EQ(stretches.Stretched({.Factor = 1}, beat).Length, 30'000);
    EXPECT_EQ(stretches.Stretched({.Factor = 1}, beat).Length, 30'000);
    EXPECT_EQ(library.Calls.size(), 2u);  // left and right, once
    EXPECT_EQ(stretches.Made(), 1);
    // A second stretch that would fit alone does not fit beside the first.
    EXPECT_EQ(Raised([&] { stretches.Stretched({.Factor = 1.5f}, beat); }), "Out of memory");
  }
  // Gone with the render: the budget holds none of it.
  EXPECT_EQ(budget.Held(), 0u);
}

// A beat at another rate is stretched once the song format has it: the budget counts that
// length, as long as what is made.
TEST(StepStretches, ABeatAtAnotherRateIsCountedAsItIsMade) {
  FakePitchLibrary library;  // hands the samples back unchanged
  for (const int32_t rate : {48000, 96000, 22050, 11025}) {
    for (const int32_t channels : {1, 2}) {
      const std::vector<Sample> samples(1001, 100);
      const WaveType beat =
          MakeWave(samples, channels == 2 ? samples : std::vector<Sample>{}, 16, rate);
      wavecore::RenderBudget budget(0);  // no bound: only the count
      StepStretches stretches(&budget);
      const WaveType& made = stretches.Stretched({.Factor = 1}, beat);
      // The count is one sample a channel more than the length, as for every wave.
      EXPECT_EQ(budget.Held(),
                static_cast<uint64_t>(made.Length + 2) * static_cast<uint64_t>(channels) * 2)
          << rate << " " << channels;
    }
  }
}

}  // namespace
