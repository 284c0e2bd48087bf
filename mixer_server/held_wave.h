// How the mixer keeps the waves it holds whole: in memory of their kept size.
#pragma once

#include <cstdint>

#include "wave_core/long_lst.h"
#include "wave_core/wave.h"

namespace blendrick {

using namespace wavecore;

// The channel cut to positions 0..kept. When that leaves much of its memory unused, the samples
// move to memory of their own size, so a wave held for long holds only its sound.
void Channel_KeepOnly(SampleArray& channel, int64_t kept);

// A track's wave as the mixer keeps it, from its packed form: compacted as the mixer compacts
// (runs in order, each with its place among the kept samples), in memory of its kept size, so a
// track whose wave is mostly silence (a pattern delayed far into its cycle) holds only its sound
// and never takes its whole length on the way in. NewEmptyWave() when the list holds nothing
// past its position 0; a damaged list gives a wave of Length 0.
WaveType Source_Held(const LongLst& list);

}  // namespace blendrick
