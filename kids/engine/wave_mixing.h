// Mixing, panning and volume of the children's composer's waves.
#pragma once

#include <cstdint>
#include <vector>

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

// A mix inside a mix: Placements mixed at volume 100 and limited at Trim % of full scale, as
// MixWaves would make them, and that wave placed at Offset.
struct MixGroup {
  int32_t Offset = 0;
  NumberedArray<WavePlacementType> Placements;  // 1..Upper, naming waves of the outer list
  int32_t Trim = 100;
};

// MixWaves at volume 100 and side 0 of waves read where they lie (an empty reference counts as
// an empty wave; those that need preparing are prepared in copies while the mix is made, so no
// wave changes), whose mix also holds groups: the same wave as mixing each group with MixWaves
// and placing its result after the placements, but no group's own wave is ever held whole.
void MixWaveGroups(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                   const std::vector<MixGroup>& groups, int32_t trim, WaveType& result);

// What MixWaveGroups of these waves makes and holds while it mixes, known before it mixes: the
// length of its result, and the samples a channel of the copies it prepares (of the waves not yet
// stereo in the song format), each copy counted one sample longer. Lengths are those the waves
// have in the song format (SongFormLength).
struct MixSize {
  int64_t Length = 0;
  int64_t Copies = 0;
};
MixSize MixWaveGroupsSize(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                          const std::vector<MixGroup>& groups);

// A stereo copy of wave moved by side (-100 left .. 100 right); a mono wave is first made stereo
// in the caller's variable.
WaveType PanWave(WaveType& wave, int32_t side);

// A copy scaled by volume / 100 and limited at trim / 100 of full scale (0 stands for 100).
WaveType SetWaveVolume(const WaveType& wave, int32_t volume, int32_t trim);

}  // namespace totloom
