// The children's mixing on the wave core's mixer and volume.
#include "kids/engine/wave_mixing.h"

#include <algorithm>

#include "kids/engine/process_values.h"
#include "kids/engine/wave_records.h"
#include "wave_core/wave_mix.h"
#include "wave_core/wave_volume_trim.h"

namespace totloom {

namespace {

// Puts the children's placements and groups into the wave core's types for its mixer, and works
// out beforehand how large a mix will be. To plan a mix, SongFormLengths gives the lengths, which
// a caller may fill in for waves still to be made, and MixWaveGroupsSize turns them into sizes;
// MixWaveGroups then does the mixing.
NumberedArray<WavePlaceType> CorePlaces(const NumberedArray<WavePlacementType>& placements) {
  NumberedArray<WavePlaceType> places(placements.Upper());
  for (int64_t p = 1; p <= placements.Upper(); ++p) {
    places[p] = {.Start = placements[p].Offset, .WaveNo = placements[p].WaveNo};
  }
  return places;
}

// The end of the mix of placements, shifted by offset.
int64_t PlacesEnd(const NumberedArray<int64_t>& lengths,
                  const NumberedArray<WavePlacementType>& placements, int64_t offset) {
  int64_t end = 0;
  for (int64_t p = 1; p <= placements.Upper(); ++p) {
    const int64_t length = lengths[placements[p].WaveNo];
    // Empty waves do not lengthen the mix, however late they are placed. Lengths 100 and 0 at
    // offsets 50 and 900, shifted by 10, end at 160.
    if (length > 0) end = std::max(end, offset + placements[p].Offset + length);
  }
  return end;
}

}  // namespace

void MixWaveGroups(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                   const std::vector<MixGroup>& groups, int32_t trim, WaveType& result,
                   RenderBudget* budget) {
  std::vector<WaveGroupType> core;
  core.reserve(groups.size());
  for (const MixGroup& group : groups) {
    core.push_back(
        {.Start = group.Offset, .Places = CorePlaces(group.Placements), .TrimHeight = group.Trim});
  }
  Wave_MixRefsGrouped(waves, CorePlaces(placements), core, 100, 0, trim, result, SongFormat(),
                      MixChannelRule::AlwaysStereo, budget);
}

NumberedArray<int64_t> SongFormLengths(const WaveRefs& waves) {
  NumberedArray<int64_t> lengths(waves.Upper());
  // Starts at 0, unlike the count of copies in MixWaveGroupsSize, because a placement may name
  // element 0 and its length then counts.
  for (int64_t w = 0; w <= waves.Upper(); ++w) {
    if (waves[w] != nullptr && waves[w]->Length > 0) lengths[w] = SongFormLength(*waves[w]);
  }
  return lengths;
}

MixSize MixWaveGroupsSize(const WaveRefs& waves, const NumberedArray<int64_t>& lengths,
                          const NumberedArray<WavePlacementType>& placements,
                          const std::vector<MixGroup>& groups) {
  MixSize size;
  // Element 0 is never prepared; a wave not made yet is made in the song format.
  for (int64_t w = 1; w <= waves.Upper(); ++w) {
    const WaveType* wave = waves[w];
    if (wave == nullptr || wave->Length < 1 || lengths[w] < 1) continue;
    if (Wave_MixPrepares(*wave, 2, 0, SongFormat())) size.Copies += lengths[w] + 1;
  }
  size.Length = PlacesEnd(lengths, placements, 0);
  for (const MixGroup& group : groups) {
    // Groups sound over the placements, not after them, so the latest end decides. Placements
    // ending at 500 and a group at Offset 300 that is 400 long give 700.
    size.Length = std::max(size.Length, PlacesEnd(lengths, group.Placements, group.Offset));
  }
  return size;
}

WaveType SetWaveVolume(const WaveType& wave, int32_t volume, int32_t trim) {
  return Wave_VolumeTrim(wave, volume, trim);
}

}  // namespace totloom
