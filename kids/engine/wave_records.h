// The children's wave records: the empty wave, format and channel conversion and wave parts,
// all in the song format where a format is implied.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// An empty wave in the song format: Length 0, both arrays holding only element 0.
WaveType NewWave();

// The wave at sample_rate and bits; 0 in either stands for the song format's value and is
// stored back into the caller's variable (not for an empty wave, which gives the all-zero
// record). The channel count is never changed.
WaveType ConvertWaveFormat(const WaveType& wave, int32_t& sample_rate, int32_t& bits);

// How long the wave is once ConvertWaveFormat has brought it to the song format.
int64_t SongFormLength(const WaveType& wave);

// The wave with channels channels, 0 standing for SongChannels.
WaveType SetWaveChannels(const WaveType& wave, int32_t channels);

// Samples first..last (1-based, inclusive) of source in source's format; first = last + 1 gives
// an empty wave. Raises "Subscript out of range" unless 1 <= first <= last + 1 and last lies
// within the source.
void CopyWavePart(const WaveType& source, WaveType& destination, int32_t first, int32_t last);

}  // namespace totloom
