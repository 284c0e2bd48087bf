// The items the song readers of every version share.
#include "kids/engine/song_readers.h"

#include "kids/engine/beats.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_records.h"
#include "platform/app_error.h"
#include "wave_core/wave_file.h"

namespace totloom {

using namespace platform;

void MakeTracks(const ItemReader& items, KidsSongType& song) {
  // Another count of cells was never written by a program. A song without cells would hold a
  // track, its tune and the tune's steps for every value of the file.
  if (song.CellCount != kCellsPerTrack) throw AppError(ErrorNumber::SubscriptOutOfRange);
  items.Require(song.TrackCount, int64_t{1} + song.CellCount);
  song.Tracks.Redim(song.TrackCount);
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    track.Cells.Redim(song.CellCount);
    track.Audio = NewWave();
    track.TrackWave = NewWave();
    InitTune(track.Tune);
  }
}

void ReadKindAndCells(ItemReader& items, KidsTrackType& track, int32_t cell_count) {
  track.Kind = items.Number();
  for (int32_t c = 1; c <= cell_count; ++c) track.Cells[c] = items.Number();
}

BeatType ReadStoredBeat(ItemReader& items, const std::string& name) {
  BeatType beat{.Name = name, .Loaded = true};
  beat.FileStamp = items.String();
  beat.Wave = items.Wave();
  // A beat comes from a WAVE file, so it has a rate such a file has; any other rate was never
  // written by the program, and the pitch library would size its work from it.
  if (beat.Wave.Length > 0 && !Wave_IsFileRate(beat.Wave.SampleRate)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  beat.Picture = items.Picture();
  return beat;
}

BeatType LibraryBeat(const std::string& name) {
  BeatType beat;
  LoadBeat(beat, name);
  // The song still names a beat the library has lost; it sounds as silence.
  if (beat.Name.empty()) beat.Name = name;
  return beat;
}

void ReadStoredTuneHead(ItemReader& items, KidsTuneType& tune, int64_t values_each) {
  tune.FileStamp = items.String();
  tune.CreatedBy = items.String();
  tune.Picture = items.Picture();
  tune.StepCount = items.Count(values_each);
  tune.Steps.Redim(tune.StepCount);
  for (int32_t s = 1; s <= tune.StepCount; ++s) tune.Steps[s] = NewStep();
  tune.TuneWave = NewWave();
  tune.TuneWaveReady = false;
}

void CheckSongValues(const KidsSongType& song) {
  // A tempo below the slider's would stretch a small file into hours of sound, or run the song
  // backwards. A faster one only makes the cells shorter, down to one sample each.
  if (song.Tempo < kLeastTempo || int64_t{song.Tempo} > int64_t{60} * SongSampleRate) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
}

void GiveSteps(KidsTuneType& tune, int32_t beat_no) {
  for (int32_t s = 1; s <= tune.StepCount; ++s) tune.Steps[s].BeatNo = beat_no;
}

}  // namespace totloom
