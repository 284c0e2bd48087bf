// Running an effect set's effects over a wave, in the set's order.
#pragma once

#include "wave_core/effect_set.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// True when at least one effect of the set's five lists is on (Active 1).
bool EffectSet_AnyActive(const EffectSetType& set);

// The wave after the set's effects. For k = 1 up to the number of effects in the set, the first
// effect whose OrderNo is k (searching volume-and-pan, equaliser, echo, wow, reverse, each from
// its first) is applied when it is on; one that is off still ends the search for its k. Order
// numbers that no effect holds apply nothing; effects numbered outside 1..count never run. With
// a budget, which counts the wave, each effect's waves are taken from it before they are sized,
// each wave an effect replaces is let go of, and the result counts as held there.
WaveType EffectSet_Apply(WaveType wave, const EffectSetType& set, RenderBudget* budget = nullptr);

}  // namespace songloom
