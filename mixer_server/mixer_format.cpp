// The mixing server's process-wide values and its empty wave.
#include "mixer_server/mixer_format.h"

namespace blendrick {

using namespace wavecore;

int32_t MixBits = 0;
int32_t MixChannels = 0;
int32_t MixSampleRate = 0;
int32_t MixTempo = 0;
int32_t InstanceCount = 0;

WaveFormat MixFormat() {
  return {.Bits = MixBits, .Channels = MixChannels, .SampleRate = MixSampleRate};
}

WaveType NewEmptyWave() {
  WaveType wave = Wave_NewEmpty(MixFormat());
  wave.Compacted = true;
  wave.LeftSegs.Redim(0);
  wave.RightSegs.Redim(0);
  return wave;
}

}  // namespace blendrick
