// Mixing, panning and volume of the children's composer's waves.
#pragma once

#include <cstdint>

#include "platform/numbered_array.h"
#include "wave_core/wave.h"
#include "wave_core/wave_mix.h"

namespace totloom {

using namespace wavecore;

// One placement of a wave in a mix: sample i of wave WaveNo lands on output sample Offset + i.
struct WavePlacementType {
  int32_t Offset = 0;  // 0 or more
  int32_t WaveNo = 0;  // index in the wave list; 0 allowed

  bool operator==(const WavePlacementType&) const = default;
};

// Mixes placements 1..Upper of waves into result: always stereo in the song format. Waves from
// index 1 that hold samples are first made stereo, converted to the song format and panned by
// side, in the caller's list; element 0 is never prepared, so a caller placing it makes it
// stereo in the song format itself. Samples are scaled by volume / 100 (single precision),
// summed, and limited once at trim % of full scale.
void MixWaves(NumberedArray<WaveType>& waves, const NumberedArray<WavePlacementType>& placements,
              int32_t volume, int32_t side, int32_t trim, WaveType& result);

// MixWaves of waves read where they lie (an empty reference counts as an empty wave): those that
// need preparing are prepared in copies while the mix is made, so no wave changes and the caller
// keeps no copy of the waves it mixes.
void MixWaveRefs(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                 int32_t volume, int32_t side, int32_t trim, WaveType& result);

// A stereo copy of wave moved by side (-100 left .. 100 right); a mono wave is first made stereo
// in the caller's variable.
WaveType PanWave(WaveType& wave, int32_t side);

// A copy scaled by volume / 100 and limited at trim / 100 of full scale (0 stands for 100).
WaveType SetWaveVolume(const WaveType& wave, int32_t volume, int32_t trim);

}  // namespace totloom
