// The scratch store of made waves: a temporary file of fixed-size blocks with an entry table,
// each entry a wave held in memory or in file blocks, and the component-wide kept records that
// refer to entries by number.
//
// The component's requests add no entries and no kept records, so a store stays empty between
// song resets; its file is still made at every reset and deleted at the next one. The last file
// of an object stays behind, for the temporary file names to reuse.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/numbered_array.h"
#include "wave_core/long_lst.h"
#include "wave_core/wave.h"

namespace warpwheel {

using namespace platform;
using namespace wavecore;

struct ScratchEntryType {
  bool InMemory = false;  // the wave is in Wave, else in the file blocks
  WaveType Wave;
  LongLst Blocks = LongLst(0);  // 1..BlockCount, the entry's blocks in order
  int32_t BlockCount = 0;
  int32_t LastBlockLongs = 0;  // values used in the entry's last block
  int32_t EntryStamp = 0;
};

// A kept record's two lists of entry numbers.
struct KeptRecordType {
  LongLst FirstRefs = LongLst(0);
  LongLst SecondRefs = LongLst(0);
};

// Process-wide, 1..KeptRecordCount; a reset of the whole song empties them.
extern NumberedArray<KeptRecordType> KeptRecords;
extern int16_t KeptRecordCount;
void KeptRecords_Empty();

class ScratchStore {
 public:
  // Where a file that cannot be opened is reported: (the error's description, title).
  using Reporter = std::function<void(const std::string& Msg, const std::string& Ttl)>;

  ScratchStore() = default;
  // Closes the file and leaves it in the temporary folder.
  ~ScratchStore();
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  // A new empty store with a random block size of 230..293 values, in a new "DbTmp" file. A
  // file that cannot be opened is reported under "Writing to temp file error" and the store
  // stays without one. The result means nothing.
  int16_t OpenScratchStore(const Reporter& report);
  // Closes and deletes the file; nothing open or nothing to delete is no failure.
  void CloseScratchStore();
  // 0: every entry no kept record refers to; 1..count: that entry; anything else: nothing.
  void ReleaseScratchEntries(int32_t EntryNo);

  const std::string& FileName() const { return ScratchFileName; }
  bool FileOpen() const { return fd_ >= 0; }
  int32_t BlockSize() const { return BlockLongs; }

 private:
  void ReleaseEntry(ScratchEntryType& entry);

  std::string ScratchFileName;
  int32_t BlockLongs = 0;
  int32_t BlockBytes = 0;
  NumberedArray<uint8_t> BlockUsed = NumberedArray<uint8_t>(0);  // 0..BlockTop + 1, 1 = in use
  int32_t BlockTop = 0;
  NumberedArray<ScratchEntryType> ScratchEntries = NumberedArray<ScratchEntryType>(0);
  int32_t ScratchEntryCount = 0;
  LongLst BlockBuffer = LongLst(0);  // 1..BlockLongs
  int fd_ = -1;
};

}  // namespace warpwheel
