// What both column stores share: their index checks, roundings, sample step and largest magnitude.
#include "instrument_maker/column_store.h"

#include <algorithm>
#include <limits>

#include "platform/app_error.h"
#include "platform/numbers.h"
#include "wave_core/sample_range.h"

namespace warpwheel {

using namespace platform;

// Holds the checks and the arithmetic that keep the two stores giving equal results. A run is
// checked as a whole before its first column changes; each new value then passes through
// ColumnValue, which rounds once and refuses what does not fit 32 bits. The peak search and the
// cut work on plain values, so they serve a file chunk as well as a vector.
void ColumnStore::CheckColumn(int64_t c) const {
  if (c < 1 || c > column_count_) throw AppError(ErrorNumber::SubscriptOutOfRange);
}

void ColumnStore::CheckRun(const SampleArray& WavInt, int32_t SourceAt, int32_t ColNoFrom,
                           int32_t ColNoTo) const {
  // An empty run passes whatever its other arguments are, since nothing will be read or changed.
  if (ColNoTo < ColNoFrom) return;
  CheckColumn(ColNoFrom);
  CheckColumn(ColNoTo);
  const int64_t last =
      static_cast<int64_t>(SourceAt) + (static_cast<int64_t>(ColNoTo) - ColNoFrom) + 1;
  // A SourceAt of -1 is accepted: the first sample read is then element 0.
  if (SourceAt + 1 < 0 || last > WavInt.Upper()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  if (last > std::numeric_limits<int32_t>::max()) throw AppError(ErrorNumber::Overflow);
}

int32_t ColumnValue(double value) {
  const double r = RoundHalfEven(value);
  // The test is written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) {
    throw AppError(ErrorNumber::Overflow);
  }
  return static_cast<int32_t>(r);
}

int32_t ColumnPlusSample(int32_t column, Sample sample, float AdjVal) {
  // Column 10 with sample 3 at 0.5 gives 11.5 and so 12; column 11 gives 12.5 and also 12.
  const float product = static_cast<float>(sample) * AdjVal;
  return ColumnValue(static_cast<double>(column) + product);
}

int64_t LargestMagnitude(const int32_t* columns, int64_t count) {
  int64_t greatest = 0;
  int64_t least = 0;
  for (int64_t c = 0; c < count; ++c) {
    const int32_t v = columns[c];
    // The minimum is kept in 64 bits so that negating -2^31 cannot overflow.
    if (v < least) {
      least = v;
    } else if (v > greatest) {
      greatest = v;
    }
  }
  return std::max(greatest, -least);
}

Sample CutColumn(int32_t value, int32_t Max_Ht, int32_t Min_Ht) {
  if (value > Max_Ht) {
    value = Max_Ht;
  } else if (value < Min_Ht) {
    value = Min_Ht;
  }
  // The cut comes first, so a large column fits a sample as long as the limits themselves do.
  return Narrow<Sample>(value);
}

}  // namespace warpwheel
