// The equaliser effect of a sound source.
#pragma once

#include <vector>
#include "instrument_maker/make_context.h"

#include "wave_core/effect_set.h"
#include "wave_core/equalizer_cascade.h"

namespace warpwheel {

// The bands of an element at a sample rate, band 1 (20 Hz) first: each frequency rounded from a
// geometric run to 20000 Hz, its half window round(rate / frequency / 2) and gain 1.03^level.
std::vector<EqualizerBand> EqualizerBands(const EqualizerEffectType& Element, int32_t SampleRate);

// Splits each channel into BandCount bands (20 Hz to 20000 Hz on a log scale) by a cascade of
// moving averages and adds them back, band j times 1.03^Levels(j), holding the sum to +-32767
// whatever the sample size. Each band's first running sum counts its first input once more and
// its input at the half window once less, and carries that through the band. Fewer than two
// bands, or a gain beyond a Single, are errors for the caller; a stop gives the empty wave. The
// result is expanded.
WaveType ApplyEqualizer(MakeContext& context, WaveType Wave, const EqualizerEffectType& Element);

}  // namespace warpwheel
