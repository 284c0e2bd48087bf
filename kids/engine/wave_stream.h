// The wave stream: a wave flattened into 32-bit values as the song, tune and tune cache files
// store it.
//
// Layout (positions from 0): 0 the last position, 1 Bits, 2 Channels, 3 SampleRate, 4 Length,
// then, when Length > 0, the left block from position 5 and, for two channels, the right block:
// Length samples two to a value, low half first, in Int(Length / 2) + 1 values each.
#pragma once

#include <cstdint>
#include <span>

#include "wave_core/long_lst.h"
#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// Replaces stream with the wave stream of wave.
void PackWave(const WaveType& wave, LongLst& stream);

// The wave a stream holds, read in place (the stream may be a slice of a larger list); a
// stream whose position 0 holds 0 gives NewWave(). A stream that is empty, holds a negative
// Length, a channel count other than 1 or 2, or blocks reaching past its end raises "Subscript
// out of range" without reading past it.
WaveType UnpackWave(std::span<const int32_t> stream);

}  // namespace totloom
