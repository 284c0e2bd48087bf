// The last step of every sound source: the request's gain, the trim to a share of full scale,
// and a short fade at the end.
#pragma once

#include "instrument_maker/make_context.h"

namespace warpwheel {

// Multiplies every sample by Gain; when the peak then exceeds TrimHeight percent of full scale
// the wave is scaled down to it. SourceTrimPercent becomes 0 when the samples were left as they
// were, else the scale factor in percent (100 when only the gain was applied). A wave of more
// than 30 samples fades out over its last 31. The result is expanded; a stop gives the empty
// wave.
WaveType ApplyGainAndTrim(MakeContext& context, WaveType Wave, double Gain, int32_t TrimHeight);

}  // namespace warpwheel
