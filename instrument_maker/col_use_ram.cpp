// Mixing columns in memory.
#include "instrument_maker/col_use_ram.h"

#include "platform/app_error.h"
#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

// Keeps the columns in a vector whose element 0 is spare, so that a column number is also its
// index. ReDimColmns sets vector and count together, the count last, and the whole-store loops
// rely on that to run over 1 to column_count_ unchecked. Members that take a column number check
// it first, and every update goes through ColumnValue or ColumnPlusSample, which throw before the
// column is stored.
void ColUseRamCls::ReDimColmns(int32_t ColNos) {
  if (ColNos < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  ColumnValues.assign(static_cast<std::size_t>(ColNos) + 1, 0);
  // assign keeps the old capacity when it shrinks, so the release has to be asked for separately.
  if (ColNos == 0) ColumnValues.shrink_to_fit();
  column_count_ = ColNos;
}

int32_t ColUseRamCls::Colmns(int32_t ColNos) {
  CheckColumn(ColNos);
  return ColumnValues[ColNos];
}

void ColUseRamCls::Colmns(int32_t ColNos, int32_t ColVal) {
  CheckColumn(ColNos);
  ColumnValues[ColNos] = ColVal;
}

void ColUseRamCls::AddToColmn(int32_t ColNos, int32_t AddVal) {
  CheckColumn(ColNos);
  ColumnValues[ColNos] = ColumnValue(static_cast<double>(ColumnValues[ColNos]) + AddVal);
}

void ColUseRamCls::AddToColmnMany(const SampleArray& WavInt, int32_t& SourceAt, int32_t ColNoFrom,
                                  int32_t ColNoTo, float AdjVal) {
  CheckRun(WavInt, SourceAt, ColNoFrom, ColNoTo);
  if (ColNoTo < ColNoFrom) return;
  const Sample* s = WavInt.data() + SourceAt + 1;
  int32_t* column = ColumnValues.data();
  // Columns are updated in place, and SourceAt moves only after the loop, so an overflow leaves it
  // at its old value. With SourceAt 0 and columns 3 to 4, samples 1 and 2 are added and SourceAt
  // becomes 2.
  for (int32_t c = ColNoFrom; c <= ColNoTo; ++c, ++s)
    column[c] = ColumnPlusSample(column[c], *s, AdjVal);
  SourceAt += ColNoTo - ColNoFrom + 1;
}

void ColUseRamCls::MultiplyToColmn(int32_t ColNos, float MulVal) {
  CheckColumn(ColNos);
  ColumnValues[ColNos] = ColumnValue(static_cast<double>(MulVal) * ColumnValues[ColNos]);
}

void ColUseRamCls::AdjustColmnHt(float Factor1) {
  for (int32_t c = 1; c <= column_count_; ++c) {
    ColumnValues[c] = ColumnValue(static_cast<double>(Factor1) * ColumnValues[c]);
  }
}

int32_t ColUseRamCls::GetColmnMaxHt() {
  // Starts at element 1 to leave out the spare element.
  return Narrow<int32_t>(LargestMagnitude(ColumnValues.data() + 1, column_count_));
}

void ColUseRamCls::GetAllInInteger(SampleArray& WavInt) {
  WavInt.Redim(column_count_);
  Sample* out = WavInt.data();
  // A column beyond 16 bits throws here, when WavInt is already resized and partly filled.
  for (int32_t c = 1; c <= column_count_; ++c) out[c] = Narrow<Sample>(ColumnValues[c]);
}

void ColUseRamCls::GetAllInIntegerCut(SampleArray& WavInt, int32_t Max_Ht, int32_t Min_Ht) {
  WavInt.Redim(column_count_);
  Sample* out = WavInt.data();
  for (int32_t c = 1; c <= column_count_; ++c) out[c] = CutColumn(ColumnValues[c], Max_Ht, Min_Ht);
}

}  // namespace warpwheel
