// The mixing columns held in memory.
#pragma once

#include <vector>

#include "instrument_maker/column_store.h"

namespace warpwheel {

class ColUseRamCls : public ColumnStore {
 public:
  // Re-creates the columns 0..ColNos, all 0; 0 gives the memory back down to one column.
  void ReDimColmns(int32_t ColNos) override;
  int32_t Colmns(int32_t ColNos) override;
  void Colmns(int32_t ColNos, int32_t ColVal) override;
  void AddToColmn(int32_t ColNos, int32_t AddVal) override;
  // An overflow part-way leaves the columns before it updated.
  void AddToColmnMany(const SampleArray& WavInt, int32_t& SourceAt, int32_t ColNoFrom,
                      int32_t ColNoTo, float AdjVal) override;
  void MultiplyToColmn(int32_t ColNos, float MulVal) override;
  void AdjustColmnHt(float Factor1) override;
  int32_t GetColmnMaxHt() override;
  void GetAllInInteger(SampleArray& WavInt) override;
  void GetAllInIntegerCut(SampleArray& WavInt, int32_t Max_Ht, int32_t Min_Ht) override;

 private:
  std::vector<int32_t> ColumnValues = std::vector<int32_t>(1);  // 0..ColumnCount
};

}  // namespace warpwheel
