// The mixing columns held in a temporary file, for mixes too long for memory.
//
// The file has no header: column c is a 32-bit little-endian value at byte offset 4c - 1, so the
// first three bytes are never written and a store of n columns is 4n + 3 bytes long, every
// column reading 0 until written.
#pragma once

#include <string>
#include <vector>

#include "instrument_maker/column_store.h"

namespace warpwheel {

class ColUseFileCls : public ColumnStore {
 public:
  ColUseFileCls() = default;
  ColUseFileCls(const ColUseFileCls&) = delete;
  ColUseFileCls& operator=(const ColUseFileCls&) = delete;
  // Closes the file; the file stays for the next use of its name to remove.
  ~ColUseFileCls() override;

  // An open file is closed and nothing else happens to it; otherwise ColNos above 0 opens a new
  // "MxTmp" file in the temporary folder holding ColNos zero columns. ColumnCount = ColNos.
  void ReDimColmns(int32_t ColNos) override;
  int32_t Colmns(int32_t ColNos) override;
  void Colmns(int32_t ColNos, int32_t ColVal) override;
  void AddToColmn(int32_t ColNos, int32_t AddVal) override;
  // One read of the run, one write back; an error leaves the run unwritten.
  void AddToColmnMany(const SampleArray& WavInt, int32_t& SourceAt, int32_t ColNoFrom,
                      int32_t ColNoTo, float AdjVal) override;
  void MultiplyToColmn(int32_t ColNos, float MulVal) override;
  void AdjustColmnHt(float Factor1) override;
  int32_t GetColmnMaxHt() override;
  void GetAllInInteger(SampleArray& WavInt) override;
  // Reads the columns in chunks of 25000, as GetColmnMaxHt does.
  void GetAllInIntegerCut(SampleArray& WavInt, int32_t Max_Ht, int32_t Min_Ht) override;

  const std::string& ColumnFileName() const { return column_file_name_; }
  bool ColumnFileOpen() const { return column_file_no_ >= 0; }

 private:
  void Read(int32_t first, int32_t* values, int64_t count);
  void Write(int32_t first, const int32_t* values, int64_t count);
  // use(first, columns, count) for each chunk of the columns in order.
  template <typename Use>
  void ReadInChunks(Use use);

  std::string column_file_name_;
  int column_file_no_ = -1;
};

}  // namespace warpwheel
