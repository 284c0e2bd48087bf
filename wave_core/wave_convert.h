// Sample size, sample rate and channel conversion between the supported formats.
//
// Rates change only by the factors 2 and 4 (all there is between 11025, 22050 and 44100):
// up by cubic interpolation one doubling at a time, down by dropping every second sample one
// halving at a time. Both routines take an expanded wave and leave it unchanged.
#pragma once

#include <cstdint>

#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace wavecore {

// The wave at sample_rate and bits. A 0 in either stands for format's value and is replaced by
// it in the caller's variable. An empty wave gives the all-zero record (parameters
// untouched). A rate that is no factor 2 or 4 away keeps the source rate; the sample size
// still changes (8 -> 16: x 256; 16 -> 8: / 256 rounded and clipped). A raised rate whose
// wave would pass the render budget (wave_budget.h) raises "Out of memory". With a budget, the
// copy and each raised rate are taken from it before they are sized and the result counts as
// held there.
WaveType Wave_ConvertFormat(const WaveType& wave, int32_t& sample_rate, int32_t& bits,
                            const WaveFormat& format, RenderBudget* budget = nullptr);

// The length that length samples at rate have once Wave_ConvertFormat has brought them to
// sample_rate: doubled once or twice, halved once or twice (an odd sample left over each time
// dropped), or unchanged when the rates are no factor 2 or 4 apart. What a budget counts for a
// wave before it is converted.
int64_t Wave_ConvertedLength(int64_t length, int32_t rate, int32_t sample_rate);

// The wave with channels channels. Mono to stereo copies Left to Right; stereo to mono gives
// (Left + Right) x 0.75, rounded and clipped. Anything else is a copy. A stereo wave that
// would pass the render budget (wave_budget.h) raises "Out of memory"; with a budget, the
// result is taken from it before it is sized and counts as held there.
WaveType Wave_SetChannels(const WaveType& wave, int32_t channels, RenderBudget* budget = nullptr);
// The same, with 0 standing for format's channel count.
WaveType Wave_SetChannels(const WaveType& wave, int32_t channels, const WaveFormat& format);

}  // namespace wavecore
