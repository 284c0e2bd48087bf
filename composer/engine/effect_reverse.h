// The reverse effect.
#pragma once

#include "wave_core/effect_set.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// Plays the stretch between Range[RangeStart] and Range[RangeEnd] (percent of the length, in
// either order) backwards; format and length stay. The result is always expanded.
// With a budget, its working copies are taken from it before they are sized and the result
// counts as held there.
WaveType Effect_Reverse(const WaveType& wave, const ReverseEffectType& effect,
                        RenderBudget* budget = nullptr);

}  // namespace songloom
