// Mixing and volume of the children's composer's waves.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/numbered_array.h"
#include "wave_core/render_budget.h"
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

// A mix inside a mix: Placements mixed at volume 100 and limited at Trim % of full scale, and
// that wave placed at Offset.
struct MixGroup {
  int32_t Offset = 0;
  NumberedArray<WavePlacementType> Placements;  // 1..Upper, naming waves of the outer list
  int32_t Trim = 100;
};

// Mixes placements 1..Upper of waves (element 0 allowed) into result, always stereo in the song
// format. The waves are read where they lie, a mono one added to both sides: an empty reference
// counts as an empty wave; those from index 1 that are in another format are converted (and made
// stereo) in copies while the mix is made, so no wave changes; element 0 is never prepared, so a
// caller placing it makes it stereo in the song format itself. Samples are summed and limited
// once at trim % of full scale. The mix also holds groups: the same wave as mixing each group
// into a wave of its own and placing that after the placements, but no group's own wave is ever
// held whole. With a budget, the copies and the result are taken from it before they are sized,
// and the result counts as held there.
void MixWaveGroups(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                   const std::vector<MixGroup>& groups, int32_t trim, WaveType& result,
                   RenderBudget* budget = nullptr);

// The length each wave of the list has in the song format (SongFormLength); 0 for an empty
// reference.
NumberedArray<int64_t> SongFormLengths(const WaveRefs& waves);

// What MixWaveGroups of these waves makes and holds while it mixes, known before it mixes, even
// before some of the waves are made: the length of its result, and the samples a channel of the
// stereo copies it prepares in the song format (of the waves in another format), each copy
// counted one sample longer. lengths gives the length each wave of the list has, or will have,
// in the song format (SongFormLengths, or a planned length).
struct MixSize {
  int64_t Length = 0;
  int64_t Copies = 0;
};
MixSize MixWaveGroupsSize(const WaveRefs& waves, const NumberedArray<int64_t>& lengths,
                          const NumberedArray<WavePlacementType>& placements,
                          const std::vector<MixGroup>& groups);

// A copy scaled by volume / 100 and limited at trim / 100 of full scale (0 stands for 100).
WaveType SetWaveVolume(const WaveType& wave, int32_t volume, int32_t trim);

}  // namespace totloom
