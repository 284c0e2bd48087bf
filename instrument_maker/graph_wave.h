// The Graph generator: drawn single-cycle shapes, smoothed into cycle tables and played along
// the source's pitch and volume curves, cross-faded from shape to shape over time.
#pragma once

#include "instrument_maker/generator.h"

namespace warpwheel {

// The wave of a source of kind 0 (see generator.h for the calling form). Writes into Source:
// Volume (to 100 when below 1), PitchCurve(0) and VolumeCurve(0) (from element 1). A
// GraphPointTop below 1 is "Invalid procedure call"; several shapes without a time point give
// the "Wave timing Invalid" message and the empty wave; a stop gives the empty wave.
// Interpolation steps per drawn point: the smallest s for which point_top x s (held as an
// Integer: beyond it "Overflow") reaches the longest period in samples, or passes 2000.
int32_t GraphTableSteps(int16_t point_top, int32_t max_period);

WaveType MakeGraphWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent);

}  // namespace warpwheel
