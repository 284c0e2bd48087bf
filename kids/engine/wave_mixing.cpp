// The children's mixing on the wave core's mixer, pan and volume.
#include "kids/engine/wave_mixing.h"

#include "kids/engine/process_values.h"
#include "wave_core/wave_mix.h"
#include "wave_core/wave_pan.h"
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

}  // namespace

void MixWaves(NumberedArray<WaveType>& waves, const NumberedArray<WavePlacementType>& placements,
              int32_t volume, int32_t side, int32_t trim, WaveType& result) {
  Wave_MixAs(waves, CorePlaces(placements), volume, side, trim, result, SongFormat(),
             MixChannelRule::AlwaysStereo);
}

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

WaveType PanWave(WaveType& wave, int32_t side) {
  return Wave_Pan(wave, side);
}

WaveType SetWaveVolume(const WaveType& wave, int32_t volume, int32_t trim) {
  return Wave_VolumeTrim(wave, volume, trim);
}

}  // namespace totloom
