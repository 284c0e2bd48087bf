// The compressor's tables, the nearest-entry rule and the arc shape.
#include <gtest/gtest.h>

#include <vector>

#include "instrument_codec/compact_tables.h"

using namespace instrument_codec;

namespace {

// Pins the number tables behind the compressor, the functions that pick a table entry for a value,
// and the function that draws an arc. Exact entries come first, because a stored index means
// nothing unless both ends build identical tables. The nearest-entry cases then read those same
// tables backwards, from value to index, and the arc cases compare whole output vectors.
TEST(CompactTables, RecurrencesRoundEveryStep) {
  const CompactTablesType& t = CompactTables();
  EXPECT_EQ(t.StartTable[43], 43);
  EXPECT_EQ(t.StartTable[44], 45);
  EXPECT_EQ(t.StartTable[254], 63376);
  EXPECT_EQ(t.StartTable[255], 65536);
  // Index 256 starts the negative half, where entry 256 + i is minus entry i; 511 therefore
  // mirrors 255.
  EXPECT_EQ(t.StartTable[256], 0);
  EXPECT_EQ(t.StartTable[511], -65536);
  EXPECT_EQ(t.LengthTable[0], 1);
  EXPECT_EQ(t.LengthTable[42], 43);
  EXPECT_EQ(t.LengthTable[43], 45);
  EXPECT_EQ(t.LengthTable[127], 828);
  EXPECT_EQ(t.RiseTable[20], 20);
  EXPECT_EQ(t.RiseTable[21], 22);
  EXPECT_EQ(t.RiseTable[126], 60768);
  // Rises mirror at 127 rather than 128: entry 127 + i is minus entry i, so 253 mirrors 126.
  EXPECT_EQ(t.RiseTable[127], 0);
  EXPECT_EQ(t.RiseTable[128], -1);
  EXPECT_EQ(t.RiseTable[253], -60768);
  EXPECT_EQ(t.RiseTable[254], 0);
  // Each step is 1.6 times the rounded one before it. Rounding only at the end would give 252 in
  // place of 251, since 15 * 1.6^6 is about 251.7.
  const std::vector<int32_t> steps = {15,  24,   38,   61,   98,   157,  251,   402,
                                      643, 1029, 1646, 2634, 4214, 6742, 10787, 17259};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(t.StepTable[i], steps[i]) << i;
    EXPECT_EQ(t.StepTable[16 + i], -steps[i]) << i;
  }
  // Tolerances are rounded from a product, not summed: entry 3 is 98, not 3 * 33 = 99.
  const std::vector<int32_t> tolerances = {0,   33,  66,  98,  131, 164, 197, 229, 262,
                                           295, 328, 360, 393, 426, 459, 492, 524};
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(t.ToleranceTable[i], tolerances[i]) << i;
}

// Zero occurs more than once in the start and rise tables, and the lowest index must win. A
// negative value lands in the mirrored half: start -1000 gives 256 + 133 = 389, rise -30000 gives
// 127 + 117 = 244.
TEST(CompactTables, NearestEntry) {
  struct Case {
    const char* name;
    int (*choose)(int64_t);
    int64_t value;
    int index;
  };
  const Case cases[] = {
      {.name = "full-scale start", .choose = NearestStartIndex, .value = 32767, .index = 235},
      {.name = "start 1000", .choose = NearestStartIndex, .value = 1000, .index = 133},
      {.name = "start -1000", .choose = NearestStartIndex, .value = -1000, .index = 389},
      {.name = "start 0", .choose = NearestStartIndex, .value = 0, .index = 0},
      {.name = "rise -30000", .choose = NearestRiseIndex, .value = -30000, .index = 244},
      {.name = "rise 30000", .choose = NearestRiseIndex, .value = 30000, .index = 117},
      {.name = "rise beyond the table", .choose = NearestRiseIndex, .value = 99999, .index = 126},
      {.name = "negative zero rise", .choose = NearestRiseIndex, .value = -0, .index = 0},
      {.name = "rise -1", .choose = NearestRiseIndex, .value = -1, .index = 128},
      {.name = "step 0 takes the smallest", .choose = NearestStepIndex, .value = 0, .index = 0},
      {.name = "step tie keeps the lower", .choose = NearestStepIndex, .value = 19, .index = 0},
      {.name = "step -20", .choose = NearestStepIndex, .value = -20, .index = 17},
  };
  for (const Case& c : cases) EXPECT_EQ(c.choose(c.value), c.index) << c.name;
  EXPECT_EQ(CompactTables().StartTable[235], 32945);
  EXPECT_EQ(CompactTables().StartTable[133], 983);
  EXPECT_EQ(CompactTables().RiseTable[117], 30794);
}

// An arc is a straight line to the rise plus a sine bump. In the middle-peak case value 1 is 100 *
// sin(45 degrees), about 70.7, rounded to 71.
TEST(CompactTables, ArcShape) {
  struct Case {
    const char* name;
    int32_t n, rise, shape, peak;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      // m = 2: a quarter sine up to the peak, then the end value is the rise itself.
      {.name = "peak at the end",
       .n = 2,
       .rise = 10,
       .shape = 127,
       .peak = 5,
       .values = {0, 9, 10}},
      // m = 0: value 1 first from h + r/n, then overwritten by the falling half.
      {.name = "peak at the start",
       .n = 2,
       .rise = 10,
       .shape = 0,
       .peak = 5,
       .values = {0, 9, 10}},
      {.name = "one sample", .n = 1, .rise = 7, .shape = 64, .peak = 100, .values = {0, 7}},
      {.name = "middle peak",
       .n = 4,
       .rise = 0,
       .shape = 64,
       .peak = 100,
       .values = {0, 71, 100, 71, 0}},
  };
  // Shared by the cases on purpose: the one-sample arc must shrink the longer result left by the
  // case before it.
  std::vector<int32_t> out;
  for (const Case& c : cases) {
    ArcValues(c.n, c.rise, c.shape, c.peak, out);
    EXPECT_EQ(out, c.values) << c.name;
  }
}

}  // namespace
