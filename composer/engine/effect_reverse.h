// The reverse effect.
#pragma once

#include "composer/engine/effect_set.h"
#include "composer/engine/wave.h"

// Plays the stretch between Range[RangeStart] and Range[RangeEnd] (percent of the length, in
// either order) backwards; format and length stay. The result is always expanded.
WaveType Effect_Reverse(const WaveType& wave, const ReverseEffectType& effect);
