// The wave-on-wave effect: a sine laid over the wave.
#pragma once

#include <array>

#include "wave_core/effect_set.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// 201 whole frequencies in hertz, entries 0..200, running geometrically from min_freq at entry 0
// to max_freq at entry 200 (either may be the larger; limits below 1 count as 1).
using WowFreqTable = std::array<int32_t, WowEffectType::GraphUpper + 1>;
WowFreqTable Wow_FreqTable(int32_t min_freq, int32_t max_freq);

// Each sample becomes the dry input, weighted by what the effect's share leaves, plus a sine
// whose frequency follows FreqStyle (1 single, 2 random steps, 3 random continuous, 4 graph,
// 5 sweep, 6 and 7 following the loudness) and whose amplitude follows AmpStyle (1 graph,
// 2 the input, 3 what the input leaves free). The random styles reseed the shared generator
// from MaxFreq for every channel, so the same wave and effect always give the same output.
// A FreqStyle outside 1..7 processes nothing; an AmpStyle outside 1..3 leaves the dry part only.
// With a budget, its working copies are taken from it before they are sized and the result
// counts as held there.
WaveType Effect_Wow(const WaveType& wave, const WowEffectType& effect,
                    RenderBudget* budget = nullptr);

}  // namespace songloom
