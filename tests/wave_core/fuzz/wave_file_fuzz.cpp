// Fuzz entry: any bytes as a WAVE file, read for its header and whole, by the composer's rules
// and by the children's composer's (a data chunk must hold one whole frame).
#include <string_view>

#include "tests/common/fuzz/fuzz_entry.h"
#include "wave_core/wave_file.h"

using namespace wavecore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  const std::string path =
      WriteFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.wav");
  const WaveType header = Wave_ReadFile(path, 1);
  const WaveType whole = Wave_ReadFile(path, 0);
  // What the header promises, the whole read keeps: the same format and no more frames.
  if (whole.Length > 0 &&
      (whole.Length > header.Length || whole.Bits != header.Bits ||
       whole.Channels != header.Channels || whole.SampleRate != header.SampleRate)) {
    __builtin_trap();
  }
  Wave_ReadFile(path, 0, WaveReadRules{.WholeFrameRequired = true});
  return 0;
}
