// The volume-and-pan envelope effect.
#pragma once

#include "wave_core/effect_set.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// The gain in percent of a column's volume step: 1.08^(step + 25) + step + 50, rounded.
// Step 0 gives 57, step 20 about the input level (102), step 50 gives 421.
int32_t VolPan_GainPercent(int32_t volume_step);

// Scales the wave by gains that run in straight lines from column to column (the columns stand
// at percentages of the wave's length, each with a volume step and a side), then turns the whole
// result down by one factor when its loudest sample would pass full scale, so it never clips.
// A mono wave becomes stereo when any column has a side other than centre. No columns, or an
// empty wave, give an empty wave in the output format; a single column gives silence.
// With a budget, its working copies are taken from it before they are sized and the result
// counts as held there.
WaveType Effect_VolPan(const WaveType& wave, const VolPanEffectType& effect,
                       RenderBudget* budget = nullptr);

}  // namespace songloom
