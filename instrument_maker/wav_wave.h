// The stored-sample (Wav) generator: the part of the source's stored sample that its range
// names, brought to the source's duration by cutting or repeating (mode 1), by re-synthesis
// period by period (mode 2) or by replay along the pitch curve (mode 3), then converted to the
// output format with level, side and peak.
#pragma once

#include <cstdint>

#include "instrument_maker/generator.h"

namespace warpwheel {

// The wave of a source of kind 2. Speed is the request's pitch factor (modes 2 and 3). An
// incomplete WavSample is replaced in Source by the empty wave. A negative WavRange, or a
// WavStretch without its 200 time points in mode 2, is "Subscript out of range"; a stop gives
// the empty wave.
WaveType MakeWavWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                     double Speed, int32_t& PeakPercent);

// The wave brought to NewLength samples: a compacted wave that shrinks keeps the runs up to
// there; otherwise with Repeat it repeats from its start in both channels, without it it is cut
// or padded with silence. NewLength 0 gives an empty wave in the input's format.
WaveType FitWaveLength(const WaveType& Wave, int32_t NewLength, bool Repeat);

// Every sample times Level (stereo: left x (1 - Side / 10), right x (1 + Side / 10)), then all
// scaled down together when the peak passes PeakPercent of full scale. Expanded.
WaveType ApplyLevelSideAndPeak(const WaveType& Wave, double Level, int32_t Side,
                               int32_t PeakPercent);

}  // namespace warpwheel
