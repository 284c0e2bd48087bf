// The wave-on-wave effect of a sound source: a sine carrier laid over the wave.
#pragma once

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/make_context.h"

namespace warpwheel {

// Keeps (1 - UsePercent / 100) of the wave and adds a sine whose frequency follows FreqStyle
// (1 fixed at MinFreq, 2 random steps at cycle ends, 3 random every 5 samples, 4 the source's
// PitchCurve on the scale MinFreq..MaxFreq, 5 a sweep along that scale, 6 and 7 the sample
// magnitude) and whose amplitude follows AmpStyle (1 the source's VolumeCurve, 2 the sample,
// 3 full scale less the sample's magnitude). Styles 4 and 5 leave the scale's corrections of
// MinFreq and MaxFreq in the element; an unknown FreqStyle leaves the wave as it is. A sum one
// step past the 16-bit range is held to it; one further out (a VolumeCurve above 100) raises
// "Overflow". The result is expanded.
WaveType ApplyWow(MakeContext& context, WaveType Wave, InstrumentWowEffectType& Element,
                  const SoundSourceType& Source);

}  // namespace warpwheel
