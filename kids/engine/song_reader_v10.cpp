// Song files of version 1.0: every music track names a library beat and a star tune.
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/ini_tunes.h"
#include "kids/engine/song_readers.h"

namespace totloom {

void ReadSongV10(KidsSongType& song, const LongLst& block) {
  ItemReader items(block);
  song.TrackCount = items.Number();
  song.CellCount = items.Number();
  song.Tempo = items.Number();
  song.Title = items.String();
  song.CreatedBy = items.String();
  song.BeatCount = 0;
  song.Beats.Redim(0);
  MakeTracks(items, song);
  std::vector<std::string> beat_names(static_cast<size_t>(song.TrackCount) + 1);
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    ReadKindAndCells(items, track, song.CellCount);
    if (track.Kind == kAudioTrack) track.Audio = items.Wave();
    if (track.Kind != kMusicTrack) continue;
    beat_names[static_cast<size_t>(t)] = items.String();
    track.Tune.Name = items.String();
  }
  // The beats and tunes come from the libraries once the block is read.
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    if (track.Kind != kMusicTrack) continue;
    int32_t beat_no = 0;
    FindOrAddSongBeat(song, beat_names[static_cast<size_t>(t)], beat_no);
    LoadStarFile(track.Tune);
    GiveSteps(track.Tune, beat_no);
  }
}

}  // namespace totloom
