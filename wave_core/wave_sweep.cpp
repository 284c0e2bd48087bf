// Gliding, fading tones.
#include "wave_core/wave_sweep.h"

#include <cmath>
#include <new>

#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace wavecore {

using namespace platform;

namespace {

WaveType Synthesise(const SweepSpec& spec, const WaveFormat& format) {
  WaveType wave = Wave_NewEmpty(format);
  const int32_t n = spec.Samples;
  const double amplitude = wave.Bits == 8 ? CLng(127 * 0.7) : CLng(32767 * 0.7);
  const double start_step = kTwoPi / (wave.SampleRate / spec.FromHz);
  const double end_step = kTwoPi / (wave.SampleRate / spec.ToHz);
  // The n-th root makes n multiplications carry start_step to end_step in equal pitch ratios: from
  // 800 to 200 Hz over 2 samples it is 0.5, passing 400 Hz.
  const double ratio = std::pow(end_step / start_step, 1.0 / n);

  wave.Left.Redim(n);
  double phase = 0;
  double step = start_step;
  for (int32_t i = 1; i <= n; ++i) {
    const double tone = std::sin(phase) * amplitude;
    // Both forms are equal on paper, but their double rounding can differ and tip CInt to a
    // neighbouring value, so the order of operations matters.
    wave.Left[i] =
        CInt(spec.Fade == SweepFade::AfterFactor ? tone * (static_cast<double>(n - i) / n)
                                                 : tone * (n - i) / n);
    // Scaled before it is added, so the last pass reaches end_step.
    step *= ratio;
    phase += step;
    if (phase > kTwoPi) phase -= kTwoPi;
  }
  if (wave.Channels == 2) wave.Right = wave.Left;
  wave.Length = n;
  return wave;
}

}  // namespace

WaveType Wave_MakeSweep(const SweepSpec& spec, const WaveFormat& format) {
  try {
    return Synthesise(spec, format);
  } catch (const AppError& error) {
    ShowMessage(error.Description, "Generate Sine Error");
  } catch (const std::bad_alloc&) {
    ShowMessage(ErrorDescription(ErrorNumber::OutOfMemory), "Generate Sine Error");
  }
  // Reached only after a caught failure, once its message has been shown.
  return Wave_NewEmpty(format);
}

}  // namespace wavecore
