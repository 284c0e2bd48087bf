// Scaling a wave's level and clipping it at the trim height.
#pragma once

#include <cstdint>

#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace wavecore {

// The wave scaled by volume / 100 and clipped at trim_height / 100 of full scale (both whole
// percentages held as single-precision factors); a trim height of 0 means no trimming, and one
// below 0 clips every sample to silence. The input is not changed. With a budget, the result is
// taken from it before it is sized and counts as held there.
WaveType Wave_VolumeTrim(const WaveType& wave, int32_t volume, int32_t trim_height,
                         RenderBudget* budget = nullptr);

// The same, made in the wave's own arrays, for a caller that keeps only the result: a long
// wave is not held twice. Its run lists stay as they are.
void Wave_VolumeTrimInPlace(WaveType& wave, int32_t volume, int32_t trim_height);

}  // namespace wavecore
