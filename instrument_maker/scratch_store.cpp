// The scratch store: its file, made and deleted at song resets, and the release pass.
#include "instrument_maker/scratch_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <exception>

#include "platform/app_error.h"
#include "platform/random.h"
#include "wave_core/temp_file_name.h"

namespace warpwheel {

// Manages the life of a temporary block file and frees the waves that kept records no longer refer
// to. OpenScratchStore resets the tables and makes the file, CloseScratchStore deletes it, and
// ReleaseScratchEntries marks the entries named by the process-wide records and releases the
// others. Emptying the records first therefore makes a full pass release every entry.
NumberedArray<KeptRecordType> KeptRecords(0);
int16_t KeptRecordCount = 0;

void KeptRecords_Empty() {
  KeptRecords.Redim(0);
  KeptRecordCount = 0;
}

ScratchStore::~ScratchStore() {
  if (fd_ >= 0) ::close(fd_);
}

int16_t ScratchStore::OpenScratchStore(const Reporter& report) {
  RandomGenerator& random = SharedRandom();
  random.Randomize();
  // A draw of 0.5 gives 32 + 230 = 262 values, or 1048 bytes, to a block.
  BlockLongs = static_cast<int32_t>(std::floor(double{random.Next()} * 64)) + 230;
  BlockBytes = 4 * BlockLongs;
  ScratchFileName = TempFileName("DbTmp");
  BlockTop = 0;
  BlockUsed.Redim(1);
  ScratchEntryCount = 0;
  ScratchEntries.Redim(0);
  BlockBuffer.Redim(BlockLongs);
  // The descriptor is overwritten here, so a file already open has to be closed with
  // CloseScratchStore first.
  fd_ = ::open(ScratchFileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) report(FileError(errno).Description, "Writing to temp file error");
  return 0;
}

void ScratchStore::CloseScratchStore() {
  if (fd_ >= 0) ::close(fd_);
  // With the descriptor reset, neither a second call nor the destructor closes it again.
  fd_ = -1;
  if (!ScratchFileName.empty()) ::unlink(ScratchFileName.c_str());
}

// The entry is emptied but stays in the table, so the numbers by which records refer to other
// entries do not shift.
void ScratchStore::ReleaseEntry(ScratchEntryType& entry) {
  if (entry.InMemory) {
    entry.Wave.Length = 0;
    entry.Wave.Left.Redim(0);
    entry.Wave.Right.Redim(0);
    return;
  }
  // The blocks are marked free before the list naming them is cleared; the file's contents are not
  // touched.
  for (int32_t b = 1; b <= entry.BlockCount; ++b) BlockUsed[entry.Blocks[b]] = 0;
  entry.BlockCount = 0;
  entry.Blocks.Redim(0);
  entry.LastBlockLongs = 0;
  entry.EntryStamp = 0;
}

void ScratchStore::ReleaseScratchEntries(int32_t EntryNo) {
  try {
    if (EntryNo == 0) {
      NumberedArray<uint8_t> referred(ScratchEntryCount);
      const auto mark = [&](const LongLst& refs) {
        for (int64_t i = 1; i <= refs.Upper(); ++i) {
          // Numbers outside the table are ignored, so a stale reference cannot write past the
          // marks.
          if (refs[i] >= 1 && refs[i] <= ScratchEntryCount) referred[refs[i]] = 1;
        }
      };
      for (int32_t r = 1; r <= KeptRecordCount; ++r) {
        mark(KeptRecords[r].FirstRefs);
        mark(KeptRecords[r].SecondRefs);
      }
      for (int32_t e = 1; e <= ScratchEntryCount; ++e) {
        if (!referred[e]) ReleaseEntry(ScratchEntries[e]);
      }
    } else if (EntryNo >= 1 && EntryNo <= ScratchEntryCount) {
      ReleaseEntry(ScratchEntries[EntryNo]);
    }
  } catch (const std::exception&) {
    // A damaged block map ends the pass; what was released stays released.
  }
}

}  // namespace warpwheel
