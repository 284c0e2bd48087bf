// Fuzz entry: any bytes as the decoder's file-list INI file.
#include <string_view>

#include "decoder/file_list.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace spindrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  DecodeWork work;
  ReadFileList(
      WriteFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size), "List.ini"),
      work);
  return 0;
}
