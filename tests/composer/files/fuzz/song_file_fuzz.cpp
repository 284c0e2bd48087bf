// Fuzz entry: any bytes as a song file. The document container is walked in memory (header
// values, the data marker, the blocks), then the bytes are opened as a song with Load_Song from
// a file of the entry's own, in a folder emptied after each input (older songs write their
// embedded waves beside themselves).
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "composer/engine/song.h"
#include "composer/files/open_save_class.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "tests/common/recording_progress_view.h"
#include "tests/instrument_codec/fuzz/fuzz_entry.h"

using namespace platform;
using namespace songloom;

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = PrivateTempFolder() + "/song_file_fuzz";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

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

  const std::filesystem::path path = Folder() / "Fuzz.QvCmp";
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
  RecordingProgressView progress;
  OpenSaveClass(progress).Load_Song(path.string());
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    std::filesystem::remove_all(entry.path());
  }
  return 0;
}
