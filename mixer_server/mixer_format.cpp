// The mixing server's process-wide values and its empty wave.
#include "mixer_server/mixer_format.h"

#include "composer/engine/wave_pack.h"

int32_t MixBits = 0;
int32_t MixChannels = 0;
int32_t MixSampleRate = 0;
int32_t MixTempo = 0;
int32_t InstanceCount = 0;

WaveType NewEmptyWave() {
  WaveType wave;
  wave.Bits = MixBits;
  wave.Channels = MixChannels;
  wave.SampleRate = MixSampleRate;
  wave.Length = 0;
  wave.Left.Redim(0);
  wave.Right.Redim(0);
  wave.Compacted = true;
  wave.LeftSegs.Redim(0);
  wave.RightSegs.Redim(0);
  return wave;
}

WaveType MixWave_FromLongLst(const LongLst& list) {
  if (list.Upper() < 1 || list[0] == 0) return NewEmptyWave();
  return Wave_FromLongLst(list);
}
