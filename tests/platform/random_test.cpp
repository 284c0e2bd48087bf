// The seedable generator and its clock seam.
#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

using namespace platform;

namespace {

// Checks the generator through runs of drawn numbers: equal seeds or equal clock readings must
// give equal runs. Draw advances the generator it is given, so a run can be repeated only after
// seeding again.
std::vector<float> Draw(RandomGenerator& generator, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(generator.Next());
  return values;
}

TEST(RandomGenerator, SameSeedSameSequence) {
  RandomGenerator a;
  RandomGenerator b;
  a.Seed(1234);
  b.Seed(1234);
  EXPECT_EQ(Draw(a, 50), Draw(b, 50));
  b.Seed(1235);
  // The first comparison moved a on by 50 numbers, so it goes back to its start and only the seeds
  // differ.
  a.Seed(1234);
  EXPECT_NE(Draw(a, 50), Draw(b, 50));
}

TEST(RandomGenerator, FractionsStayInTheHalfOpenUnitRange) {
  RandomGenerator generator;
  double sum = 0;
  for (float value : Draw(generator, 100000)) {
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    sum += value;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(RandomGenerator, RandomizeReadsTheClockSeam) {
  RandomGenerator a;
  RandomGenerator b;
  a.SetClock([] { return 4321.5; });
  b.SetClock([] { return 4321.5; });
  a.Randomize();
  b.Randomize();
  EXPECT_EQ(Draw(a, 20), Draw(b, 20));
}

}  // namespace
