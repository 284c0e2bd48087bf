// The one place where a sound source becomes a wave: the request's time and pitch, the generator
// of the source's kind, its effect chain and the gain-and-trim step.
#pragma once

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/make_context.h"

namespace warpwheel {

// Makes Source in the output format. Duration is scaled by TimePercent and the frequency range
// by PitchPercent for the generator only: those fields, and the shape and part counts that a
// source without morphing has lowered to 1, read as before when the call returns (other writes
// of the generators stay). A kind without a generator raises the "Newer Sound Generator type
// found" message and gives silence of the scaled duration. With ShowProgress set the progress
// texts go to the client's second status field. Errors reach the caller; a failed allocation is
// "Out of memory".
WaveType MakeSoundSource(MakeContext& context, SoundSourceType& Source, int32_t TimePercent,
                         int32_t PitchPercent, double Gain, int32_t Side, int32_t TrimHeight,
                         bool ShowProgress);

}  // namespace warpwheel
