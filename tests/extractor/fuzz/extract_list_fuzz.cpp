// Fuzz entry: any bytes as the wave extractor's file-list INI file. Every entry whose title the
// extractor accepts names, as the system will open it, a file right inside its target folder.
#include <filesystem>
#include <string_view>

#include "extractor/extract_list.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace decantor;

namespace {

// The folder of the file the path names, as the system will open it: up to a first NUL only.
std::filesystem::path OpenedFolder(const std::string& path) {
  return std::filesystem::path(path.c_str()).lexically_normal().parent_path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  const ExtractWork work = ReadFileList(
      WriteFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size), "List.ini"));
  for (int32_t i = 1; i <= work.ExtractCount; ++i) {
    const ExtractEntry& entry = work.ExtractList[i];
    // The folder is the list author's to choose; the title must not leave it.
    if (!IsPlainFileTitle(entry.DesFileTitle) ||
        entry.TargetFolder.find('\0') != std::string::npos) {
      continue;
    }
    const std::filesystem::path folder =
        std::filesystem::path(entry.TargetFolder + "/").lexically_normal();
    if (OpenedFolder(entry.DestFile) != folder.parent_path()) __builtin_trap();
  }
  return 0;
}
