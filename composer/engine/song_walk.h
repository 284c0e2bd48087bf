// Walks over the patterns and notes of a song, for the routines that mark and renumber
// references.
#pragma once

#include "composer/engine/copy_buffers.h"
#include "composer/engine/song.h"

namespace songloom {

// Blocks 1..BlockCount, then steps 1..StepCount, whatever the track's kind.
template <typename Visit>
void ForEachNote(TuneType& tune, Visit visit) {
  for (int32_t i = 1; i <= tune.BlockCount; ++i) visit(tune.Blocks[i]);
  for (int32_t i = 1; i <= tune.StepCount; ++i) visit(tune.Steps[i]);
}

// Patterns 1..TuneCount of tracks 1..TrackCount, with their track.
template <typename Visit>
void ForEachTune(SongType& song, Visit visit) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    TrackType& track = song.Tracks[t];
    for (int32_t p = 1; p <= track.TuneCount; ++p) visit(track, track.Tunes[p]);
  }
}

// Every note of the held backup of the track in the music-cycle editor; none when none is held.
template <typename Visit>
void ForEachBackupNote(Visit visit) {
  if (!BackupTrackHeld) return;
  for (int32_t p = 1; p <= BackupTrack.TuneCount; ++p) ForEachNote(BackupTrack.Tunes[p], visit);
}

}  // namespace songloom
