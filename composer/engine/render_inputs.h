// What the renderer reads from the song for a block, step or pattern: the stamps of its source
// and effect set, and the effect set to run.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"
#include "composer/engine/stamp_tally.h"

namespace songloom {

// The ChangeStamp of cache entry source_no when it lies in 1..LoadedWaveCount, otherwise the
// stamp that stands for the default wave.
int32_t SourceStamp(int32_t source_no, int32_t default_stamp, const SongType& song);

// The ChangeStamp of effect set set_no when it lies in 1..EffectSetCount, otherwise 0.
int32_t SetStamp(int32_t set_no, const SongType& song);

// The stamp a note's source counts with when it has no cache entry: blocks and steps differ.
inline constexpr int32_t kBlockDefaultSourceStamp = 5;
inline constexpr int32_t kStepDefaultSourceStamp = 0;

// The input stamps of a block's or step's preparation: its ChangeStamp, its source's stamp
// (default_source_stamp for the default wave) and its effect set's stamp.
StampTally Note_Inputs(const NoteType& note, int32_t default_source_stamp, const SongType& song);

// Effect set set_no when it lies in 1..EffectSetCount and has an effect that is on; nullptr
// when there is nothing to run.
const EffectSetType* RenderEffectSet(int32_t set_no, const SongType& song);

}  // namespace songloom
