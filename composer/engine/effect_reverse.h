// The reverse effect.
#pragma once

#include "wave_core/effect_set.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// Plays the stretch between Range[RangeStart] and Range[RangeEnd] (percent of the length, in
// either order) backwards; format and length stay. The result is always expanded.
WaveType Effect_Reverse(const WaveType& wave, const ReverseEffectType& effect);

}  // namespace songloom
