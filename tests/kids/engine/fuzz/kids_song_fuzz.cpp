// Fuzz entry: any bytes as a children's song file of version 2, 1.1 or 1.0 (the header says
// which), opened with Load_Song.
#include <string_view>

#include "kids/engine/song_file.h"
#include "tests/common/fuzz/fuzz_entry.h"
#include "tests/kids/engine/fuzz/kids_fuzz_folders.h"

using namespace totloom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  UseFuzzFolderAsProgramFolder();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  OpenSaveClass().Load_Song(WriteFuzzInput(bytes, "Fuzz.QvSng"));
  return 0;
}
