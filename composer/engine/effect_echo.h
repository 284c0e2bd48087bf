// The echo effect.
#pragma once

#include <vector>

#include "wave_core/effect_set.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// The four-band equaliser setting that dulls (below 100) or brightens (above 100) a repeat's
// high frequencies: levels 0, level4 / 4, level4 / 2 and level4 at 20, 200, 2000 and 20000 Hz.
EqualizerEffectType Echo_HiFiSetting(int32_t hifi_vol_percent);

// Where each repeat starts, in samples from the input's start at sample_rate, in the order the
// repeats are made. Reseeds the shared random generator for each entry, as the effect does.
std::vector<int32_t> Echo_RepeatStarts(const EchoEffectType& effect, int32_t sample_rate);

// Adds the entries' repeats of the wave: each repeat is the one before it (across entries) at
// the entry's volume and, when its high-frequency level is not 100 %, through the four-band
// equaliser; the first repeat of an entry starts at its first delay, later ones every next
// delay with a random jitter. The input and all repeats are mixed in the output format and
// held to full scale once, so the result is longer than the input.
// With a budget, its working copies are taken from it before they are sized and the result
// counts as held there.
WaveType Effect_Echo(const WaveType& wave, const EchoEffectType& effect,
                     RenderBudget* budget = nullptr);

}  // namespace songloom
