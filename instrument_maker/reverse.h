// The reverse effect of a sound source.
#pragma once

#include "instrument_maker/make_context.h"
#include "wave_core/effect_set.h"

namespace warpwheel {

// Reverses the stretch between Range(0) and Range(1) percent of the length (either order) in
// both channels. Errors are caught: the copy comes back as far as it was worked.
WaveType ApplyReverse(MakeContext& context, WaveType Wave, const ReverseEffectType& Element);

}  // namespace warpwheel
