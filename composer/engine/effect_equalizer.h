// The graphic equaliser effect.
#pragma once

#include <vector>

#include "wave_core/effect_set.h"
#include "wave_core/equalizer_cascade.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// The most bands the equaliser editor makes; more are refused rather than processed.
constexpr int32_t kEqualizerMaxBands = 50;

// The effect's bands, band 1 (the lowest) first. Needs at least two bands and a level for each.
std::vector<EqualizerBand> Equalizer_Bands(const EqualizerEffectType& effect, int32_t sample_rate);

// Splits each channel into bands by a cascade of moving averages, one period of each band's
// frequency long from the highest band down, and adds the bands back, each times its gain,
// from the lowest up, holding the sum to full scale after every band. With every level 0 the
// wave comes back unchanged (apart from -32768 or -128, which become -32767 or -127). Fewer
// than two bands leave the wave unchanged. The result is always expanded.
// With a budget, its working copies are taken from it before they are sized and the result
// counts as held there.
WaveType Effect_Equalizer(const WaveType& wave, const EqualizerEffectType& effect,
                          RenderBudget* budget = nullptr);

}  // namespace songloom
