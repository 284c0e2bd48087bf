// The mouth generator: the sound drawn one pitch cycle at a time, each cycle a row of short
// segments whose lengths vary a little at random, framed by a start wave and an end wave.
#pragma once

#include "instrument_maker/generator.h"

namespace warpwheel {

// The wave of a source of kind 4 (see generator.h for the calling form): the start wave, a body
// of at least Total samples (longer when the last cycle runs past Total), the end wave. Writes
// into Source: Volume (to 100 when below 1), PitchCurve(0) and VolumeCurve(0) (from element 1),
// the corrected FrequencyRange, and each part's StartPercent and EndPercent as 0 and 100 when
// they span nothing. Draws from the shared random generator without reseeding it, so two makes
// differ. Only the body is brought under PeakPercent; the framing waves are scaled by the gains
// and clipped. Length weights adding up to 0 are "Division by zero"; a stop gives the empty wave.
WaveType MakeMouthWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent);

}  // namespace warpwheel
