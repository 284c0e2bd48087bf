// The empty wave.
#include "wave_core/wave.h"

namespace wavecore {

// Length, Compacted and the run counts are already 0 or false from WaveType's own defaults.
WaveType Wave_NewEmpty(const WaveFormat& format) {
  WaveType wave;
  wave.Bits = format.Bits;
  wave.Channels = format.Channels;
  wave.SampleRate = format.SampleRate;
  wave.Left.Redim(0);
  wave.Right.Redim(0);
  return wave;
}

}  // namespace wavecore
