// Cutting a range of positions out of a compacted wave, without expanding it.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace blendrick {

using namespace wavecore;

// The positions from_pos..to_pos of the wave as a compacted wave of Length to_pos - from_pos + 1
// whose position 1 is from_pos: the kept samples inside the range with their runs moved down.
// The wave is compacted in place first when it is not. The result's runs have no DestIndex; it
// is only for packing. Error: Overflow when the range is longer than a wave can be.
WaveType Wave_CutRange(WaveType& wave, int32_t from_pos, int32_t to_pos);

}  // namespace blendrick
