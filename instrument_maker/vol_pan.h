// The volume-and-pan effect: a piecewise linear level (and balance) envelope over the sound.
#pragma once

#include "instrument_maker/make_context.h"
#include "wave_core/effect_set.h"

namespace warpwheel {

// The level percent of a column's Volume setting v: 1.08^(v + 25) + v + 50, rounded (-50 gives 0,
// 0 gives 57, 50 gives 421).
int32_t ColumnLevelPercent(int32_t volume);

// Applies the envelope drawn by Columns (1..upper bound, in any order) to the kept samples of the
// wave, which keeps its format, length, runs and compaction (a wave without runs is given one run
// per channel). Neighbouring columns ramp linearly between their gains; two on one position
// give that position the later column's gain. A result beyond full scale is scaled back to it.
// Timing is not used. A stop gives the empty wave.
WaveType ApplyVolPan(MakeContext& context, WaveType Wave, float Timing,
                     const NumberedArray<VolPanColumnType>& Columns);

}  // namespace warpwheel
