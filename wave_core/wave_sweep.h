// Tones that glide from one pitch to another while fading out: the synthesised click and beep.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace wavecore {

// Where the linear fade to silence is applied, which decides how each sample rounds.
enum class SweepFade {
  AfterFactor,   // (sin x a) x ((N - i) / N)
  AfterProduct,  // ((sin x a) x (N - i)) / N
};

struct SweepSpec {
  int32_t Samples = 0;  // N
  double FromHz = 0;    // the angular step starts at 6.28318530717958 / (rate / FromHz)
  double ToHz = 0;      // and grows geometrically to reach this one after N samples
  SweepFade Fade = SweepFade::AfterFactor;
};

// A tone of spec.Samples samples in format, at 70 % of full scale (22937, or 89 for 8 bits),
// fading linearly to 0 at its last sample; the right channel, for stereo, copies the left.
// A failure shows its description titled "Generate Sine Error" and gives Wave_NewEmpty(format).
WaveType Wave_MakeSweep(const SweepSpec& spec, const WaveFormat& format);

}  // namespace wavecore
