// Fuzz entry: any bytes as a tune file (version 2 or the old INI form) read at every level, and
// as an old star tune of the star library.
#include <string_view>

#include "kids/engine/ini_tunes.h"
#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "tests/common/fuzz/fuzz_entry.h"
#include "tests/kids/engine/fuzz/kids_fuzz_folders.h"

using namespace totloom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  UseFuzzFolderAsProgramFolder();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string tune = WriteFuzzInput(bytes, "Fuzz.QvTun");
  for (const int32_t level : {1, 2, 3, 0}) TunOpnSavClass().Load_Tune(tune, level);

  WriteFuzzInput(bytes, "Kids/Stars/Fuzz.QvSta");
  KidsTuneType star;
  star.Name = "Fuzz";
  LoadStarFile(star);
  return 0;
}
