// Removing effect sets from the open song and renumbering the references to them.
#include "composer/engine/effect_set_delete.h"

#include <vector>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/song.h"
#include "composer/engine/song_walk.h"

namespace songloom {

namespace {

// Marks the sets the track's patterns, blocks and steps use, clearing the references its kind
// does not use.
void MarkTrackSets(TrackType& track, std::vector<bool>& used) {
  auto mark = [&](int32_t set_no) {
    if (set_no >= 1 && set_no < static_cast<int32_t>(used.size())) used[set_no] = true;
  };
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    TuneType& tune = track.Tunes[p];
    switch (track.Kind) {
      case TrackKind_StepCycle:
        mark(tune.EffectSetNo);
        for (int32_t i = 1; i <= tune.StepCount; ++i) mark(tune.Steps[i].EffectSetNo);
        for (int32_t i = 1; i <= tune.BlockCount; ++i) tune.Blocks[i].EffectSetNo = 0;
        break;
      case TrackKind_BarCycle:
        mark(tune.EffectSetNo);
        for (int32_t i = 1; i <= tune.BlockCount; ++i) mark(tune.Blocks[i].EffectSetNo);
        for (int32_t i = 1; i <= tune.StepCount; ++i) tune.Steps[i].EffectSetNo = 0;
        break;
      case TrackKind_SingleFile:
        if (p == 1) {
          mark(tune.EffectSetNo);
          if (tune.BlockCount >= 1) mark(tune.Blocks[1].EffectSetNo);
        }
        for (int32_t i = 2; i <= tune.BlockCount; ++i) tune.Blocks[i].EffectSetNo = 0;
        for (int32_t i = 1; i <= tune.StepCount; ++i) tune.Steps[i].EffectSetNo = 0;
        break;
      default:
        break;
    }
  }
}

void Renumber(int32_t& reference, int32_t set_no) {
  if (reference == set_no) {
    reference = 0;
  } else if (reference > set_no) {
    reference -= 1;
  }
}

void RenumberTune(TuneType& tune, int32_t set_no) {
  Renumber(tune.EffectSetNo, set_no);
  ForEachNote(tune, [&](NoteType& note) { Renumber(note.EffectSetNo, set_no); });
}

// The copy buffers name sets of the open song too; a paste must find the same sets.
void RenumberCopyBuffers(int32_t set_no) {
  RenumberTune(CopiedPattern, set_no);
  for (int32_t i = 1; i <= CopiedCycleCount && i <= CopiedCycle.Upper(); ++i) {
    RenumberTune(CopiedCycle[i], set_no);
  }
  for (int32_t i = 1; i <= CopiedTrack.TuneCount; ++i) RenumberTune(CopiedTrack.Tunes[i], set_no);
}

}  // namespace

void EffectSet_DeleteOneUnused() {
  std::vector<bool> used(static_cast<std::size_t>(Song.EffectSetCount) + 1, false);
  for (int32_t t = 1; t <= Song.TrackCount; ++t) MarkTrackSets(Song.Tracks[t], used);
  for (int32_t s = 1; s <= Song.EffectSetCount; ++s) {
    if (!used[s]) {
      EffectSet_Delete(s);
      return;
    }
  }
}

void EffectSet_Delete(int32_t set_no) {
  if (set_no < 1 || set_no > Song.EffectSetCount) return;
  for (int32_t s = set_no; s < Song.EffectSetCount; ++s) {
    Song.EffectSets[s] = std::move(Song.EffectSets[s + 1]);
  }
  Song.EffectSetCount -= 1;
  Song.EffectSets.RedimPreserve(Song.EffectSetCount);

  ForEachTune(Song, [&](TrackType&, TuneType& tune) { RenumberTune(tune, set_no); });
  RenumberCopyBuffers(set_no);
  SongChanged = true;
}

}  // namespace songloom
