// The mixing server's process-wide values: the format of every mixed wave, the tempo, and the
// count of live MixerClass objects.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace blendrick {

using namespace wavecore;

// 0 until the first format task; while any of the first three is 0, tracks render to nothing.
extern int32_t MixBits;        // 8 or 16
extern int32_t MixChannels;    // 1 or 2
extern int32_t MixSampleRate;  // 11025, 22050 or 44100
extern int32_t MixTempo;       // percent
extern int32_t InstanceCount;  // live MixerClass objects

// The mixer's format as one value.
WaveFormat MixFormat();

// An empty, compacted wave in the mixer's format: no samples and no runs in either channel.
WaveType NewEmptyWave();

}  // namespace blendrick
