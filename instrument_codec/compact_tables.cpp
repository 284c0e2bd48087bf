// Building the compressor's tables, the nearest-entry rule and the arc shape.
#include "instrument_codec/compact_tables.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/numbers.h"

namespace instrument_codec {

using namespace platform;

namespace {

// Each entry of a recurrence is rounded before the next is made from it.
constexpr double kStartGrowth = 1.0350319;
// Streams hold table indexes only, so changing a growth factor changes what existing streams
// decode to.
constexpr double kRiseGrowth = 1.078455;
constexpr double kStepGrowth = 1.6;

CompactTablesType BuildTables() {
  CompactTablesType t{};
  for (int i = 0; i <= 43; ++i) t.StartTable[i] = i;
  for (int i = 44; i <= 254; ++i) {
    t.StartTable[i] = static_cast<int32_t>(RoundEven(t.StartTable[i - 1] * kStartGrowth));
  }
  t.StartTable[255] = 65536;
  // The upper half mirrors the lower with its sign changed, so index 256 + i is the negative of
  // entry i.
  for (int i = 0; i <= 255; ++i) t.StartTable[256 + i] = -t.StartTable[i];

  for (int i = 0; i <= 42; ++i) t.LengthTable[i] = i + 1;
  for (int i = 43; i <= 127; ++i) {
    // Entry 43 is 45, so a length of 44 has no index.
    t.LengthTable[i] = static_cast<int32_t>(RoundEven(t.LengthTable[i - 1] * kStartGrowth));
  }

  for (int i = 0; i <= 20; ++i) t.RiseTable[i] = i;
  for (int i = 21; i <= 126; ++i) {
    t.RiseTable[i] = static_cast<int32_t>(RoundEven(t.RiseTable[i - 1] * kRiseGrowth));
  }
  // In increasing order, so entry 254 copies the freshly written entry 127 (0).
  for (int i = 0; i <= 127; ++i) t.RiseTable[127 + i] = -t.RiseTable[i];

  t.StepTable[0] = 15;
  for (int i = 1; i <= 15; ++i) {
    // Gives 15, 24, 38, 61 and so on. There is no step of 0: a wanted 0 becomes +15.
    t.StepTable[i] = static_cast<int32_t>(RoundEven(t.StepTable[i - 1] * kStepGrowth));
  }
  for (int i = 0; i <= 15; ++i) t.StepTable[16 + i] = -t.StepTable[i];

  t.ToleranceTable[0] = 0;
  for (int i = 1; i <= 16; ++i) {
    // Thousandths of full scale: level 1 is 33 and level 16 is 524.
    t.ToleranceTable[i] = static_cast<int32_t>(RoundEven(i / 1000.0 * 32767));
  }
  return t;
}

// Stops at the first entry whose successor is no nearer, which needs a rising positive half; a tie
// keeps the smaller entry. In StepTable, -30 is nearest to 24 at index 1, and the offset 16 makes
// it 17, which holds -24.
int NearestIndex(const int32_t* table, int positive_count, int negative_offset, int64_t value) {
  const int64_t a = std::llabs(value);
  int i = 0;
  while (i + 1 < positive_count && std::llabs(table[i + 1] - a) < std::llabs(table[i] - a)) ++i;
  return value < 0 ? i + negative_offset : i;
}

}  // namespace

const CompactTablesType& CompactTables() {
  static const CompactTablesType tables = BuildTables();
  return tables;
}

int NearestStartIndex(int64_t value) {
  return NearestIndex(CompactTables().StartTable.data(), 256, 256, value);
}

int NearestRiseIndex(int64_t value) {
  // The count leaves out the second zero at entry 127, and the results 0..253 fit the 8-bit field.
  return NearestIndex(CompactTables().RiseTable.data(), 127, 127, value);
}

int NearestStepIndex(int64_t value) {
  return NearestIndex(CompactTables().StepTable.data(), 16, 16, value);
}

void ArcValues(int32_t n, int32_t rise, int32_t shape, int32_t peak, std::vector<int32_t>& out) {
  // A quarter turn as the 32-bit float that the stored streams were made with.
  const double quarter = static_cast<float>(std::numbers::pi / 2);
  out.assign(static_cast<std::size_t>(n) + 1, 0);
  const auto value = [&](double sine_arg, int32_t k) {
    // The rounding to float is part of the format: encoder and decoder both take their arcs from
    // here.
    const double bump = static_cast<float>(peak * std::sin(sine_arg));
    return static_cast<int32_t>(RoundEven(bump + RoundEven(static_cast<double>(rise) * k / n)));
  };
  // The sine climbs to its peak at m and falls back to 0 at n, so the curve ends exactly on rise.
  const int32_t m = static_cast<int32_t>(RoundEven(shape / 127.0 * n));
  if (m > 1) {
    for (int32_t k = 1; k <= m; ++k) out[k] = value(quarter * k / m, k);
  } else if (n >= 1) {
    // With the peak this early there is no climb to draw, and sample 1 takes the full peak.
    out[1] = static_cast<int32_t>(RoundEven(peak + RoundEven(static_cast<double>(rise) / n)));
  }
  if (n - m > 1) {
    for (int32_t k = m + 1; k <= n; ++k) out[k] = value(quarter * (n - k) / (n - m), k);
  } else {
    // No room is left for a fall, so the end is set directly. For n = 1 this replaces the peak
    // just stored.
    out[n] = rise;
  }
}

}  // namespace instrument_codec
