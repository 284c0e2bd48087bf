// The default wave: the program's "Default.wav", or a synthesised click.
#include "platform/files.h"
#include "platform/numbers.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_sweep.h"

namespace wavecore {

using namespace platform;

WaveType Wave_MakeDefault(const WaveFormat& format) {
  // 0.006 is a single-precision constant, so 0.006 x 44100 lies just above 264.6 (265 samples).
  const int32_t samples = CLng(static_cast<double>(0.006f) * format.SampleRate);
  return Wave_MakeSweep(
      {.Samples = samples, .FromHz = 3000, .ToHz = 1200, .Fade = SweepFade::AfterFactor}, format);
}

WaveType Wave_LoadDefault(const WaveFormat& format) {
  try {
    const std::string path = ProgramFolder() + "/Default.wav";
    if (IsRegularFile(path)) {
      WaveType wave = Wave_ReadFile(path, 0);
      if (wave.Length >= 1) return wave;
    }
  } catch (const std::exception&) {
    // Whatever goes wrong with the file, the click stands in for it.
  }
  return Wave_MakeDefault(format);
}

}  // namespace wavecore
