// What the renderer reads from the song for a block, step or pattern.
#include "composer/engine/render_inputs.h"

#include "composer/engine/effect_chain.h"

namespace songloom {

int32_t SourceStamp(int32_t source_no, int32_t default_stamp, const SongType& song) {
  if (source_no < 1 || source_no > song.LoadedWaveCount) return default_stamp;
  return song.LoadedWaves[source_no].ChangeStamp;
}

int32_t SetStamp(int32_t set_no, const SongType& song) {
  if (set_no < 1 || set_no > song.EffectSetCount) return 0;
  return song.EffectSets[set_no].ChangeStamp;
}

StampTally Note_Inputs(const NoteType& note, int32_t default_source_stamp, const SongType& song) {
  StampTally inputs;
  inputs.Add(note.ChangeStamp);
  inputs.Add(SourceStamp(note.SourceNo, default_source_stamp, song));
  inputs.Add(SetStamp(note.EffectSetNo, song));
  return inputs;
}

const EffectSetType* RenderEffectSet(int32_t set_no, const SongType& song) {
  if (set_no < 1 || set_no > song.EffectSetCount) return nullptr;
  const EffectSetType& set = song.EffectSets[set_no];
  // A set without an active effect gives nullptr, though SetStamp still returns its stamp.
  return EffectSet_AnyActive(set) ? &set : nullptr;
}

}  // namespace songloom
