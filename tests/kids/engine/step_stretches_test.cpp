// The stretches of one render: each made once, and counted against the render budget before the
// library is asked, so a stretch past the budget is never made.
#include "kids/engine/step_stretches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kids/engine/side_by_side.h"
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

// The stretches a render needs are made side by side, as many at once as the workers allow and
// the budget has room for; each sounds as when it is made alone, and what their making held is
// let go once they are made.
TEST(StepStretches, MadeSideBySideWithinTheWorkersAndTheBudget) {
  FakePitchLibrary library;
  std::vector<WaveType> beats;
  for (int b = 0; b < 12; ++b) {
    const std::vector<Sample> samples(1000 + 10 * static_cast<size_t>(b), static_cast<Sample>(b));
    beats.push_back(MakeWave(samples, samples));
  }
  std::vector<StretchOrder> orders;
  for (int b = 0; b < 12; ++b) {
    orders.push_back({.Key = {.BeatNo = b + 1}, .Source = &beats[static_cast<size_t>(b)]});
  }
  orders.push_back(orders[3]);  // ordered twice, made once
  struct Case {
    const char* name;
    int32_t workers;
    uint64_t memory;  // 0: not known
    int most_at_once;
  };
  const Case cases[] = {
      {.name = "three workers", .workers = 3, .memory = 0, .most_at_once = 3},
      // Room for the stretches and a megabyte: no room to make two at once.
      {.name = "room for one",
       .workers = 8,
       .memory = 2 * (100'000 + (1 << 20)),
       .most_at_once = 1},
  };
  for (const Case& c : cases) {
    SetSideBySideLimit(c.workers);
    library.MostAtOnce = 0;
    library.Calls.clear();
    wavecore::RenderBudget budget(c.memory);
    {
      StepStretches stretches(&budget);
      stretches.MakeAll(orders);
      EXPECT_EQ(library.Calls.size(), 24u) << c.name;  // left and right of each
      EXPECT_LE(library.MostAtOnce, c.most_at_once) << c.name;
      EXPECT_EQ(stretches.Made(), 12) << c.name;
      // Each counted once, a sample a channel beyond its length; none of the work still held.
      uint64_t counted = 0;
      for (int b = 0; b < 12; ++b) counted += (1000 + 10 * static_cast<uint64_t>(b) + 2) * 2 * 2;
      EXPECT_EQ(budget.Held(), counted) << c.name;
      for (int b = 0; b < 12; ++b) {
        const WaveType& made =
            stretches.Stretched({.BeatNo = b + 1}, beats[static_cast<size_t>(b)]);
        EXPECT_EQ(made, beats[static_cast<size_t>(b)]) << c.name << " " << b;
      }
      EXPECT_EQ(budget.Held(), counted);
      EXPECT_EQ(library.Calls.size(), 24u);
    }
    EXPECT_EQ(budget.Held(), 0u) << c.name;
  }
  SetSideBySideLimit(0);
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
