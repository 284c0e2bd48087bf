// The echo effect of a sound source.
#pragma once

#include "instrument_maker/make_context.h"
#include "wave_core/effect_set.h"

namespace warpwheel {

// Mixes the dry sound (when Active is 1) with every entry's Nos repeats: each repeat VolPercent of
// the one before, the first at FirstDelay, the others NextDelay apart and spread at random by
// VaryPercent of NextDelay (the generator reseeded from NextDelay + VaryPercent, so an entry
// always gives the same times); with HiFiVolPercent other than 100 each repeat is the one
// before with its treble shifted again. The mix is the clipping mix of MixWaves at PeakPercent
// 100, made one repeat at a time: it holds the columns and two waves whatever Nos is.
WaveType ApplyEcho(MakeContext& context, WaveType Wave, const EchoEffectType& Element);

}  // namespace warpwheel
