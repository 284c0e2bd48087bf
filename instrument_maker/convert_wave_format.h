// The instrument maker's own format conversion: channels by the mean, sample sizes by 256, rates
// only by exact factors 2 and 4, doubling by the mean of neighbours and halving by the mean of
// pairs. It is not the wave core's conversion (cubic doubling, dropped samples, x 0.75 mono):
// instruments are made the way they always were.
#pragma once

#include <cstdint>

#include "instrument_maker/make_context.h"

namespace warpwheel {

// The wave in Channels, SampleRate and Bits; a 0 in any of them is replaced by the output
// format's value, written back. An empty wave, or one already in that format, comes back as it
// is; a compacted one is expanded. A rate that is no exact factor 2 or 4 away is kept.
WaveType ConvertWaveFormat(const WaveType& Wave, int32_t& Channels, int32_t& SampleRate,
                           int32_t& Bits);

}  // namespace warpwheel
