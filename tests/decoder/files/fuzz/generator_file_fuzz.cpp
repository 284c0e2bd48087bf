// Fuzz entry: any bytes as a generator file, current or old (an old music file of version 0,
// 1.1 or 1.2), through every load of the decoder's file class and the old class's single reads.
#include <string_view>

#include "decoder/files/music_type.h"
#include "decoder/files/open_save_class.h"
#include "decoder/files/open_save_class_old.h"
#include "platform/app_error.h"
#include "platform/progress_view.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace platform;
using namespace spindrel;

namespace {

// A run-time failure reaches the caller as an AppError by contract; nothing else may.
template <typename Load>
void Attempt(Load&& load) {
  try {
    load();
  } catch (const AppError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  const std::string path =
      WriteFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.QvGen");
  platform::NoProgressView progress;
  OpenSaveClass files(progress);
  Music = MusicType{};
  TransferMusic = MusicType{};
  Attempt([&] { files.Load_Music(path); });
  Attempt([&] { files.LoadAndMerge_Instrument(path); });
  Attempt([&] { files.Load_MixBeat(path); });
  Attempt([&] { files.Load_OneBeat(path); });
  OpenSaveClassOld old(progress);
  Attempt([&] { old.Load_MixBeat(1, path); });
  Attempt([&] { old.Load_OneBeat(1, 1, path); });
  return 0;
}
