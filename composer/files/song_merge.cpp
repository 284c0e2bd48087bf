// Appending a song read from a file to the open song.
#include "composer/files/song_merge.h"

#include <limits>
#include <utility>

#include "platform/app_error.h"

namespace songloom {

using namespace platform;

namespace {

// Moves the count elements of from behind the count elements of to, which grows.
template <typename T, typename Count>
void AppendAll(NumberedArray<T>& to, Count& to_count, NumberedArray<T>& from, int32_t count) {
  const int32_t first = to_count;
  to.RedimPreserve(first + count);
  for (int32_t i = 1; i <= count; ++i) to[first + i] = std::move(from[i]);
  to_count = static_cast<Count>(first + count);
}

// The notes whose sources a track of that kind plays; the defaults of the other kind are not
// among them and keep the default wave.
template <typename Visit>
void ForPlayedNotes(TrackType& track, Visit visit) {
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    TuneType& tune = track.Tunes[p];
    switch (track.Kind) {
      case TrackKind_SingleFile:
        if (p == 1 && tune.BlockCount >= 1) visit(tune.Blocks[1]);
        break;
      case TrackKind_BarCycle:
        for (int32_t b = 1; b <= tune.BlockCount; ++b) visit(tune.Blocks[b]);
        break;
      case TrackKind_StepCycle:
        for (int32_t s = 1; s <= tune.StepCount; ++s) visit(tune.Steps[s]);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void Song_AppendSong(SongType& song, SongType read) {
  if (int32_t{song.TrackCount} + read.TrackCount > std::numeric_limits<int16_t>::max()) {
    throw AppError(ErrorNumber::Overflow);
  }

  const int32_t item_offset = song.MyRecordings.ItemCount;
  AppendAll(song.MyRecordings.Items, song.MyRecordings.ItemCount, read.MyRecordings.Items,
            read.MyRecordings.ItemCount);

  const int32_t cache_offset = song.LoadedWaveCount;
  for (int32_t i = 1; i <= read.LoadedWaveCount; ++i) {
    LoadedWaveType& entry = read.LoadedWaves[i];
    if (entry.GroupNo == MyRecordingsGroupNo && entry.ItemNo > 0) entry.ItemNo += item_offset;
  }
  AppendAll(song.LoadedWaves, song.LoadedWaveCount, read.LoadedWaves, read.LoadedWaveCount);

  for (int32_t t = 1; t <= read.TrackCount; ++t) {
    ForPlayedNotes(read.Tracks[t], [&](NoteType& note) {
      const bool cached = note.SourceNo >= 1 && note.SourceNo <= read.LoadedWaveCount;
      note.SourceNo = cached ? note.SourceNo + cache_offset : 0;
    });
  }
  AppendAll(song.Tracks, song.TrackCount, read.Tracks, read.TrackCount);
}

}  // namespace songloom
