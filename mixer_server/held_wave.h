// How the mixer keeps the waves it holds whole: in memory of their kept size.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace blendrick {

using namespace wavecore;

// The channel cut to positions 0..kept. When that leaves much of its memory unused, the samples
// move to memory of their own size, so a wave held for long holds only its sound.
void Channel_KeepOnly(SampleArray& channel, int64_t kept);

// A track's wave as the mixer keeps it: compacted as the mixer compacts (runs in order, each with
// its place among the kept samples), in memory of its kept size, so a track whose wave is mostly
// silence (a pattern delayed far into its cycle) holds only its sound. A damaged compacted wave
// gives a wave of Length 0.
WaveType Source_Held(WaveType wave);

}  // namespace blendrick
