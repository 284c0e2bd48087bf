// The mixing server's process-wide values and its empty wave.
#include "mixer_server/mixer_format.h"

#include "wave_core/wave_pack.h"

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

WaveType MixWave_FromLongLst(const LongLst& list) {
  if (list.Upper() < 1 || list[0] == 0) return NewEmptyWave();
  return Wave_FromLongLst(list, MixFormat());
}

}  // namespace blendrick
