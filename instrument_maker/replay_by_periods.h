// Re-synthesis of a stored wave period by period: the sample cut at its period marks, each
// period resampled to the pitch asked for, scaled and repeated as the time stretch asks, the
// periods joined with a small smoothing at each junction.
#pragma once

#include <cstdint>

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/make_context.h"

namespace warpwheel {

// One time point of the replay: speed, volume and stretch in percent.
struct ReplayPointType {
  int32_t PointNo = 0;
  int32_t SpeedPercent = 0;
  int32_t VolumePercent = 0;
  int32_t StretchPercent = 0;
};

// The left channel of Sample re-synthesised over Duration seconds (a stereo Sample gives the
// same in both channels). Points holds time points 1..200; Speed is the request's pitch factor.
// With LoopPeriods the periods start again from the first when they run out. Points not ending
// at 200, or a single mark, give the sample unchanged. No usable period is "Subscript out of
// range"; a period resampled to no sample, or Duration x rate rounding to 0, "Division by
// zero".
WaveType ReplayByPeriods(MakeContext& context, const WaveType& Sample,
                         const NumberedArray<WavMarkType>& Marks,
                         const NumberedArray<ReplayPointType>& Points, double Speed, float Duration,
                         bool LoopPeriods);

}  // namespace warpwheel
