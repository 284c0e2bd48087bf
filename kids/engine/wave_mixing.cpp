// The children's mixing on the wave core's mixer and volume.
#include "kids/engine/wave_mixing.h"

#include <algorithm>

#include "kids/engine/process_values.h"
#include "kids/engine/wave_records.h"
#include "wave_core/wave_mix.h"
#include "wave_core/wave_volume_trim.h"

namespace totloom {

namespace {

NumberedArray<WavePlaceType> CorePlaces(const NumberedArray<WavePlacementType>& placements) {
  NumberedArray<WavePlaceType> places(placements.Upper());
  for (int64_t p = 1; p <= placements.Upper(); ++p) {
    places[p] = {.Start = placements[p].Offset, .WaveNo = placements[p].WaveNo};
  }
  return places;
}

// The end of the mix of placements, shifted by offset.
int64_t PlacesEnd(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                  int64_t offset) {
  int64_t end = 0;
  for (int64_t p = 1; p <= placements.Upper(); ++p) {
    const WaveType* wave = waves[placements[p].WaveNo];
    if (wave != nullptr && wave->Length > 0) {
      end = std::max(end, offset + placements[p].Offset + SongFormLength(*wave));
    }
  }
  return end;
}

}  // namespace

void MixWaveGroups(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                   const std::vector<MixGroup>& groups, int32_t trim, WaveType& result) {
  std::vector<WaveGroupType> core;
  core.reserve(groups.size());
  for (const MixGroup& group : groups) {
    core.push_back(
        {.Start = group.Offset, .Places = CorePlaces(group.Placements), .TrimHeight = group.Trim});
  }
  Wave_MixRefsGrouped(waves, CorePlaces(placements), core, 100, 0, trim, result, SongFormat(),
                      MixChannelRule::AlwaysStereo);
}

MixSize MixWaveGroupsSize(const WaveRefs& waves, const NumberedArray<WavePlacementType>& placements,
                          const std::vector<MixGroup>& groups) {
  MixSize size;
  for (int64_t w = 1; w <= waves.Upper(); ++w) {
    const WaveType* wave = waves[w];
    if (wave == nullptr || wave->Length < 1) continue;
    if (wave->Channels != 2 || wave->Bits != SongBits || wave->SampleRate != SongSampleRate) {
      size.Copies += SongFormLength(*wave) + 1;
    }
  }
  size.Length = PlacesEnd(waves, placements, 0);
  for (const MixGroup& group : groups) {
    size.Length = std::max(size.Length, PlacesEnd(waves, group.Placements, group.Offset));
  }
  return size;
}

WaveType SetWaveVolume(const WaveType& wave, int32_t volume, int32_t trim) {
  return Wave_VolumeTrim(wave, volume, trim);
}

}  // namespace totloom
