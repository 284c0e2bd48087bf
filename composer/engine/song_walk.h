// Walks over the tracks, patterns and notes of a song, for the routines that mark and renumber
// references and for the renderer, which only reads them. Each walker takes a song or pattern
// that may be changed or one that may only be read, and hands on its parts alike.
#pragma once

#include <concepts>
#include <type_traits>

#include "composer/engine/copy_buffers.h"
#include "composer/engine/song.h"

namespace songloom {

// Which list of its pattern a note stands in.
enum class NoteList { Blocks, Steps };

// Blocks 1..BlockCount, then steps 1..StepCount, whatever the track's kind. visit(note), or
// visit(note, list) for a visitor that tells blocks from steps.
template <typename Tune, typename Visit>
requires std::same_as<std::remove_const_t<Tune>, TuneType>
void ForEachNote(Tune& tune, Visit visit) {
  const auto call = [&visit](auto& note, NoteList list) {
    if constexpr (std::is_invocable_v<Visit&, decltype(note), NoteList>) {
      visit(note, list);
    } else {
      visit(note);
    }
  };
  for (int32_t i = 1; i <= tune.BlockCount; ++i) call(tune.Blocks[i], NoteList::Blocks);
  for (int32_t i = 1; i <= tune.StepCount; ++i) call(tune.Steps[i], NoteList::Steps);
}

// Tracks 1..TrackCount.
template <typename Song, typename Visit>
requires std::same_as<std::remove_const_t<Song>, SongType>
void ForEachTrack(Song& song, Visit visit) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) visit(song.Tracks[t]);
}

// Patterns 1..TuneCount of tracks 1..TrackCount, with their track.
template <typename Song, typename Visit>
requires std::same_as<std::remove_const_t<Song>, SongType>
void ForEachTune(Song& song, Visit visit) {
  ForEachTrack(song, [&visit](auto& track) {
    for (int32_t p = 1; p <= track.TuneCount; ++p) visit(track, track.Tunes[p]);
  });
}

// Every note of the held backup of the track in the music-cycle editor; none when none is held.
template <typename Visit>
void ForEachBackupNote(Visit visit) {
  if (!BackupTrackHeld) return;
  for (int32_t p = 1; p <= BackupTrack.TuneCount; ++p) ForEachNote(BackupTrack.Tunes[p], visit);
}

}  // namespace songloom
