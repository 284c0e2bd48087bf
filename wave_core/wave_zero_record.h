// The all-zero wave record.
#pragma once

#include "wave_core/wave.h"

namespace wavecore {

// No format, no arrays, Length 0: what a refused read and the conversion of an empty wave give.
// Callers take Length below 1 as "no wave".
inline WaveType Wave_ZeroRecord() {
  WaveType wave;
  wave.Bits = 0;
  wave.Channels = 0;
  wave.SampleRate = 0;
  return wave;
}

}  // namespace wavecore
