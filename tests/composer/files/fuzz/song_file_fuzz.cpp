// Fuzz entry: any bytes as a song file. The document container is walked in memory (header
// values, the data marker, the blocks), then the bytes are opened as a song with Load_Song from
// a file in the entry's own folder (older songs write their embedded waves beside themselves).
#include <optional>
#include <string_view>

#include "composer/engine/song.h"
#include "composer/files/open_save_class.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "platform/progress_view.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace document_container;
using namespace platform;
using namespace songloom;

namespace {

void WalkContainer(std::string_view bytes) {
  HeaderValueIn(bytes, "File Version", "0");
  std::optional<std::size_t> offset = FindData(bytes);
  if (!offset) return;
  try {
    for (int block = 0; block < 3; ++block) {
      LongLst list;
      ReadBlock(bytes, *offset, list);
    }
  } catch (const AppError&) {
    // A block that runs past the end is an error to the reader by contract.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WalkContainer(bytes);
  platform::NoProgressView progress;
  OpenSaveClass(progress).Load_Song(WriteFuzzInput(bytes, "Fuzz.QvCmp"));
  return 0;
}
