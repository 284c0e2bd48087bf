// Pitch shift by resampling, as a tape run at another speed.
#pragma once

#include <cstdint>

#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace wavecore {

// The wave played semitones higher (shorter) or lower (longer). Input sample i sits at output
// position 1 + (i - 1) x r with r = 2^(-semitones / 12) in single precision; a cubic Bezier
// curve joins every two neighbouring samples, its control points a fifth of the neighbours'
// slope away, and the output samples are read off the curves, rounded and held to the sample
// range of the wave's Bits. The output has ceil((Length - 1) x r) samples (the last input
// sample is never one of its own) in the input's format, not compacted. The input must be
// expanded and is not changed; a wave of fewer than two samples gives Length 0. An output that
// would pass the render budget (wave_budget.h, or budget's when given, where it then counts as
// held) raises "Out of memory" before it is sized.
WaveType Wave_PitchShift(const WaveType& wave, int32_t semitones, RenderBudget* budget = nullptr);

}  // namespace wavecore
