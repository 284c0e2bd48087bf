// The instrument's length and the graph shape's sine cycle.
#include <gtest/gtest.h>

#include <vector>

#include "decoder/encoder_common.h"

using namespace spindrel;

namespace {

// Checks two calculations over arrays whose elements are used from 1 up: the heights of a sine
// graph and the length of an instrument. The expected heights fit 100 + 99 * sin(2 * pi * i /
// upper) cut to a whole number. With upper 4 this gives 199, 100 and 1, and the last lands just
// under 100 and becomes 99. The length test changes one instrument step by step, so its later
// checks build on the sources set earlier.
TEST(EncoderCommon, FillGraphSineDrawsOneCycleAndLeavesElementZero) {
  struct Case {
    int upper;
    std::vector<int> heights;  // elements 1..upper
  };
  const Case cases[] = {
      {.upper = 4, .heights = {199, 100, 1, 99}},
      {.upper = 8, .heights = {170, 199, 170, 100, 29, 1, 29, 99}},
      {.upper = 1, .heights = {99}},
  };
  for (const Case& c : cases) {
    NumberedArray<uint8_t> heights(c.upper);
    heights[0] = 7;
    FillGraphSine(heights);
    EXPECT_EQ(heights[0], 7) << c.upper;
    for (int i = 1; i <= c.upper; ++i)
      EXPECT_EQ(heights[i], c.heights[i - 1]) << c.upper << " " << i;
  }
  NumberedArray<uint8_t> single(0);
  FillGraphSine(single);
  EXPECT_EQ(single[0], 0);
}

TEST(EncoderCommon, InstrumentLengthIsTheLatestEndOfAnActiveSource) {
  InstrumentType instrument;
  instrument.SoundSourceCount = 3;
  instrument.SoundSources.Redim(3);
  instrument.SoundSources[1] = SoundSourceType{.Duration = 2, .StartTime = 1.5f, .Active = 1};
  instrument.SoundSources[2] = SoundSourceType{.Duration = 9, .StartTime = 1, .Active = 0};
  instrument.SoundSources[3] = SoundSourceType{.Duration = 0.5f, .StartTime = 0, .Active = 2};
  ComputeInstrumentLength(instrument);
  // Source 1 ends at 1.5 + 2 = 3.5; source 2 would end at 10 but is inactive.
  EXPECT_EQ(instrument.InstrumentLength, 3.5);

  // The Singles are summed as Doubles, not rounded back to a Single.
  instrument.SoundSources[1] = SoundSourceType{.Duration = 0.1f, .StartTime = 0.2f, .Active = 1};
  ComputeInstrumentLength(instrument);
  EXPECT_EQ(instrument.InstrumentLength, double{0.1f} + double{0.2f});

  instrument.SoundSources[1].Active = 0;
  instrument.InstrumentLength = 5;
  ComputeInstrumentLength(instrument);
  // Source 3 still has Active 2 and ends at 0.5, yet the length is 0: only the value 1 counts as
  // active. The old length of 5 is overwritten too.
  EXPECT_EQ(instrument.InstrumentLength, 0);
}

}  // namespace
