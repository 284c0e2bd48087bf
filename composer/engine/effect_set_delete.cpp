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
  // Numbers outside the song's sets, including 0 for no set, are passed over, so a stray reference
  // cannot write past the end of used.
  auto mark = [&](int32_t set_no) {
    if (set_no >= 1 && set_no < static_cast<int32_t>(used.size())) used[set_no] = true;
  };
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    TuneType& tune = track.Tunes[p];
    switch (track.Kind) {
      case TrackKind_StepCycle:
        mark(tune.EffectSetNo);
        for (int32_t i = 1; i <= tune.StepCount; ++i) mark(tune.Steps[i].EffectSetNo);
        // Cleared instead of marked, so a leftover block reference does not keep a set in use. The
        // search therefore writes to the track.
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
          // A pattern may have no blocks, so block 1 is read only when it exists.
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

// Every set reference of a pattern and its notes.
template <typename Change>
void RenumberTune(TuneType& tune, Change change) {
  // The change edits each number in place and is not repeatable: a second pass over the same
  // reference after a delete could take 5 to 3 instead of 4.
  change(tune.EffectSetNo);
  ForEachNote(tune, [&](NoteType& note) { change(note.EffectSetNo); });
}

// Every set reference of the song and of the copy buffers, which name sets of the open song
// too: a paste must find the same sets.
template <typename Change>
void RenumberAll(Change change) {
  ForEachTune(Song, [&](TrackType&, TuneType& tune) { RenumberTune(tune, change); });
  RenumberTune(CopiedPattern, change);
  // The loop stops at whichever ends first, the count or the array.
  for (int32_t i = 1; i <= CopiedCycleCount && i <= CopiedCycle.Upper(); ++i) {
    RenumberTune(CopiedCycle[i], change);
  }
  for (int32_t i = 1; i <= CopiedTrack.TuneCount; ++i) RenumberTune(CopiedTrack.Tunes[i], change);
  if (BackupTrackHeld) {
    for (int32_t i = 1; i <= BackupTrack.TuneCount; ++i) RenumberTune(BackupTrack.Tunes[i], change);
  }
}

}  // namespace

int32_t EffectSet_FirstUnused() {
  // One slot more than there are sets lets set numbers index directly; slot 0 is never marked.
  std::vector<bool> used(static_cast<std::size_t>(Song.EffectSetCount) + 1, false);
  for (int32_t t = 1; t <= Song.TrackCount; ++t) MarkTrackSets(Song.Tracks[t], used);
  // A set that only the held backup track uses counts as used.
  if (BackupTrackHeld) MarkTrackSets(BackupTrack, used);
  for (int32_t s = 1; s <= Song.EffectSetCount; ++s) {
    if (!used[s]) return s;
  }
  return 0;
}

void EffectSet_DeleteOneUnused() {
  // When every set is in use the number is 0, which EffectSet_Delete ignores, leaving SongChanged
  // as it was.
  EffectSet_Delete(EffectSet_FirstUnused());
}

void EffectSet_Delete(int32_t set_no) {
  if (set_no < 1 || set_no > Song.EffectSetCount) return;
  // Going upward, each set is moved out before its place is overwritten. Deleting 2 of 4 moves 3
  // to 2 and 4 to 3, then the last place is dropped. The count must stay at its old value until
  // the loop ends.
  for (int32_t s = set_no; s < Song.EffectSetCount; ++s) {
    Song.EffectSets[s] = std::move(Song.EffectSets[s + 1]);
  }
  Song.EffectSetCount -= 1;
  Song.EffectSets.RedimPreserve(Song.EffectSetCount);
  // With set 2 removed, references 1, 2, 3 and 4 become 1, 0, 2 and 3.
  RenumberAll([set_no](int32_t& reference) {
    if (reference == set_no) {
      reference = 0;
    } else if (reference > set_no) {
      reference -= 1;
    }
  });
  SongChanged = true;
}

void EffectSet_Insert(int32_t set_no, EffectSetType set) {
  // One past the last set is allowed and appends: nothing moves and no valid reference changes.
  if (set_no < 1 || set_no > Song.EffectSetCount + 1) return;
  Song.EffectSetCount += 1;
  Song.EffectSets.RedimPreserve(Song.EffectSetCount);
  // The array has grown first, so the last set has a place to go. Going downward keeps each set
  // from being overwritten before it moves: inserting at 2 among 3 moves 3 to 4, then 2 to 3.
  for (int32_t s = Song.EffectSetCount; s > set_no; --s) {
    Song.EffectSets[s] = std::move(Song.EffectSets[s - 1]);
  }
  Song.EffectSets[set_no] = std::move(set);
  // The set that stood at set_no has moved up too, hence the equal case: for an insert at 2,
  // references 1, 2 and 3 become 1, 3 and 4. A reference that a delete set to 0 stays 0.
  RenumberAll([set_no](int32_t& reference) {
    if (reference >= set_no) reference += 1;
  });
  SongChanged = true;
}

}  // namespace songloom
