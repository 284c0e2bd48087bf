// The render budget: no wave larger than a WAVE file holds, nor held in more than half the
// machine's memory; the routines that size a wave from settings refuse one before taking memory.
#include "wave_core/wave_budget.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/app_error.h"
#include "platform/system_facts.h"
#include "tests/common/memory_figure.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_mix.h"
#include "wave_core/wave_pitch.h"

using namespace platform;
using namespace wavecore;

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;

TEST(WaveBudget, AWaveFitsAWaveFileAndHalfTheMemory) {
  // A 16-bit stereo file holds (2^31 - 1 - 36) / 4 frames; 8-bit mono four times as many.
  constexpr int64_t kMostStereo = (std::numeric_limits<int32_t>::max() - 36) / 4;
  struct Case {
    const char* name;
    int64_t length;
    int32_t channels, bits, held_bytes;
    uint64_t memory;
    bool fits;
  };
  const Case cases[] = {
      {.name = "the longest 16-bit stereo file",
       .length = kMostStereo,
       .channels = 2,
       .bits = 16,
       .held_bytes = 2,
       .memory = 0,
       .fits = true},
      {.name = "one frame more",
       .length = kMostStereo + 1,
       .channels = 2,
       .bits = 16,
       .held_bytes = 2,
       .memory = 0,
       .fits = false},
      {.name = "8-bit mono: four times as many frames",
       .length = 4 * kMostStereo,
       .channels = 1,
       .bits = 8,
       .held_bytes = 2,
       .memory = 0,
       .fits = true},
      {.name = "a length beyond 64-bit products",
       .length = std::numeric_limits<int64_t>::max(),
       .channels = 2,
       .bits = 16,
       .held_bytes = 2,
       .memory = 0,
       .fits = false},
      {.name = "a format no file holds is counted as the smallest",
       .length = std::numeric_limits<int64_t>::max() / 2,
       .channels = 0,
       .bits = 0,
       .held_bytes = 2,
       .memory = 0,
       .fits = false},
      {.name = "a minute of stereo in half of 1 GiB",
       .length = 60 * 44100,
       .channels = 2,
       .bits = 16,
       .held_bytes = 2,
       .memory = kGiB,
       .fits = true},
      {.name = "exactly half the memory",
       .length = kGiB / 8 - 1,
       .channels = 2,
       .bits = 16,
       .held_bytes = 2,
       .memory = kGiB,
       .fits = true},
      {.name = "one position more than half the memory",
       .length = kGiB / 8,
       .channels = 2,
       .bits = 16,
       .held_bytes = 2,
       .memory = kGiB,
       .fits = false},
      {.name = "sums held beside the samples count too",
       .length = kGiB / 8 - 1,
       .channels = 2,
       .bits = 16,
       .held_bytes = 6,
       .memory = kGiB,
       .fits = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wave_FitsBudget(c.length, c.channels, c.bits, c.held_bytes, c.memory), c.fits);
  }
}

// Lengths made from settings are refused with "Out of memory" before anything is sized: each
// case would otherwise take gigabytes.
TEST(WaveBudget, RoutinesThatSizeFromSettingsRefuseBeforeTakingMemory) {
  const WaveFormat mono16{.Bits = 16, .Channels = 1, .SampleRate = 44100};
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {.name = "a mix placed beyond what a WAVE file holds",
       .make =
           [&] {
             NumberedArray<WaveType> waves{WaveType{}, MakeWave({1, 2, 3})};
             NumberedArray<WavePlaceType> places{WavePlaceType{},
                                                 WavePlaceType{.Start = 1 << 30, .WaveNo = 1}};
             WaveType out;
             Wave_Mix(waves, places, 100, 0, 100, out, mono16);
           }},
      {.name = "ten octaves down, 1024 times as long",
       .make = [] { Wave_PitchShift(MakeWave(std::vector<Sample>(2'000'000, 7)), -120); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.make();
      ADD_FAILURE() << "not refused";
    } catch (const AppError& error) {
      EXPECT_EQ(error.Number, static_cast<int32_t>(ErrorNumber::OutOfMemory));
    }
  }
}

TEST(WaveBudget, OnlyASmallerMemoryFigureIsTaken) {
  const uint64_t machine = PhysicalMemory().TotalBytes;
  ASSERT_GT(machine, kGiB) << "the machine tells its memory";
  EXPECT_EQ(Wave_BudgetMemory(), machine);
  {
    const MemoryFigure smaller(kGiB);
    EXPECT_EQ(Wave_BudgetMemory(), kGiB);
    // The smaller machine's budget refuses what the real one holds.
    EXPECT_THROW(Wave_RequireBudget(kGiB / 2, 1, 16), AppError);
  }
  EXPECT_EQ(Wave_BudgetMemory(), machine);
  {
    // A larger figure would lift the guard against lengths read from damaged files.
    const MemoryFigure larger(machine * 4);
    EXPECT_EQ(Wave_BudgetMemory(), machine);
  }
}

}  // namespace
