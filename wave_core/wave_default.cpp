// The default wave: the program's "Default.wav", or a synthesised click.
#include <cmath>
#include <new>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "wave_core/wave_file.h"

namespace wavecore {

using namespace platform;

namespace {

constexpr double kTwoPi = 6.28318530717958;

WaveType SynthesiseClick(const WaveFormat& format) {
  WaveType wave = Wave_NewEmpty(format);
  // 0.006 is a single-precision constant, so 0.006 x 44100 lies just above 264.6 (265 samples).
  const int32_t n = CLng(static_cast<double>(0.006f) * wave.SampleRate);
  const double amplitude = wave.Bits == 8 ? CLng(127 * 0.7) : CLng(32767 * 0.7);
  const double start_step = kTwoPi / (wave.SampleRate / 3000.0);
  const double end_step = kTwoPi / (wave.SampleRate / 1200.0);
  const double ratio = std::pow(end_step / start_step, 1.0 / n);

  wave.Left.Redim(n);
  double phase = 0;
  double step = start_step;
  for (int32_t i = 1; i <= n; ++i) {
    wave.Left[i] = CInt((std::sin(phase) * amplitude) * (static_cast<double>(n - i) / n));
    step *= ratio;
    phase += step;
    if (phase > kTwoPi) phase -= kTwoPi;
  }
  if (wave.Channels == 2) wave.Right = wave.Left;
  wave.Length = n;
  return wave;
}

}  // namespace

WaveType Wave_MakeDefault(const WaveFormat& format) {
  try {
    return SynthesiseClick(format);
  } catch (const AppError& error) {
    ShowMessage(error.Description, "Generate Sine Error");
  } catch (const std::bad_alloc&) {
    ShowMessage(ErrorDescription(ErrorNumber::OutOfMemory), "Generate Sine Error");
  }
  return Wave_NewEmpty(format);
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
