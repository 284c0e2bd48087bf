// The 32-bit mixing columns of one channel: one column per sample position, numbered from 1, so
// that any number of 16-bit sources can be summed before the mix is brought back to 16 bits.
// Two stores offer the same members: ColUseRamCls in memory, ColUseFileCls in a temporary file.
//
// Rounding to nearest sends halves to the even neighbour; a column beyond 32 bits is "Overflow",
// a column outside 1..ColumnCount is "Subscript out of range", a file failure is an error with
// its number and text. No member catches anything.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace warpwheel {

using namespace wavecore;

class ColumnStore {
 public:
  virtual ~ColumnStore() = default;

  // Sizes the store to ColNos columns, every column 0 (see each store for what 0 means).
  virtual void ReDimColmns(int32_t ColNos) = 0;
  // The value of column ColNos.
  virtual int32_t Colmns(int32_t ColNos) = 0;
  // Sets column ColNos.
  virtual void Colmns(int32_t ColNos, int32_t ColVal) = 0;
  virtual void AddToColmn(int32_t ColNos, int32_t AddVal) = 0;
  // For each column c from ColNoFrom to ColNoTo: SourceAt += 1, then column c += WavInt(SourceAt)
  // x AdjVal (a Single product), rounded. SourceAt is left advanced by the number of columns.
  virtual void AddToColmnMany(const SampleArray& WavInt, int32_t& SourceAt, int32_t ColNoFrom,
                              int32_t ColNoTo, float AdjVal) = 0;
  // Column = MulVal x column, rounded.
  virtual void MultiplyToColmn(int32_t ColNos, float MulVal) = 0;
  // Every column = Factor1 x column, rounded.
  virtual void AdjustColmnHt(float Factor1) = 0;
  // The largest magnitude among the columns (0 for an empty store).
  virtual int32_t GetColmnMaxHt() = 0;
  // WavInt becomes 0..ColumnCount holding the columns; a column beyond 16 bits is "Overflow".
  virtual void GetAllInInteger(SampleArray& WavInt) = 0;
  // As GetAllInInteger, a column above Max_Ht giving Max_Ht and one below Min_Ht giving Min_Ht.
  virtual void GetAllInIntegerCut(SampleArray& WavInt, int32_t Max_Ht, int32_t Min_Ht) = 0;

  int32_t ColumnCount() const { return column_count_; }

 protected:
  // "Subscript out of range" unless 1 <= c <= ColumnCount.
  void CheckColumn(int64_t c) const;
  // The checks of AddToColmnMany before anything is changed: both ends inside the columns and
  // the samples read inside WavInt.
  void CheckRun(const SampleArray& WavInt, int32_t SourceAt, int32_t ColNoFrom,
                int32_t ColNoTo) const;

  int32_t column_count_ = 0;
};

// The rounding of every column update: to a Long, or "Overflow".
int32_t ColumnValue(double value);
// A column with a sample added at AdjVal: the sample x AdjVal as a Single product, then the sum
// rounded (AddToColmnMany's step).
int32_t ColumnPlusSample(int32_t column, Sample sample, float AdjVal);
// The largest magnitude among count columns (0 for none); the -2^31 of a column gives 2^31.
int64_t LargestMagnitude(const int32_t* columns, int64_t count);

// The value of a column cut to Min_Ht..Max_Ht, as a sample.
Sample CutColumn(int32_t value, int32_t Max_Ht, int32_t Min_Ht);

}  // namespace warpwheel
