// Replay of a stored wave along a pitch curve, sample by sample, shaped by a volume curve.
#pragma once

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/make_context.h"

namespace warpwheel {

// The left channel of Sample played over Duration seconds at its own rate, each time point's
// speed 1.02 ^ (Pitch - 100) x Speed (a Speed of 0 becomes 1, written back); a stereo Sample
// gives the same in both channels. With Loop the sample repeats until the output is full;
// without, the rest stays silent. Any failure gives the empty wave.
WaveType ReplayByCurves(MakeContext& context, const WaveType& Sample, const SourceCurve& Pitch,
                        const SourceCurve& Volume, double& Speed, float& Duration, bool Loop);

}  // namespace warpwheel
