// Song files of version 1.1: no beat list of its own; every music track names one beat, used by
// all the steps of its tune, and stores its tune whole or names a star tune.
#include "kids/engine/beats.h"
#include "kids/engine/ini_tunes.h"
#include "kids/engine/song_readers.h"

namespace totloom {

namespace {

// On, PitchShift, a value not used, and Volume.
constexpr int64_t kV11StepValues = 4;

// The track's beat: stored whole and appended to the song's beats, or taken from the beat
// library; 0 when the track has none.
int32_t ReadBeat(ItemReader& items, KidsSongType& song) {
  if (items.Number() != 1) return 0;
  const std::string name = items.String();
  int32_t beat_no = 0;
  if (items.Number() == 1) {
    BeatType beat = ReadStoredBeat(items, name);
    beat_no = ++song.BeatCount;
    song.Beats.RedimPreserve(beat_no);
    song.Beats[beat_no] = std::move(beat);
  } else {
    FindOrAddSongBeat(song, name, beat_no);
  }
  return beat_no;
}

void ReadTune(ItemReader& items, KidsTuneType& tune) {
  if (items.Number() != 1) {
    tune.Name.clear();
    LoadStarFile(tune);
    return;
  }
  tune.Name = items.String();
  if (items.Number() != 1) {
    LoadStarFile(tune);
    return;
  }
  ReadStoredTuneHead(items, tune, kV11StepValues);
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    KidsStepType& step = tune.Steps[s];
    step.On = items.Number();
    step.PitchShift = items.Number();
    items.Skip(1);
    step.Volume = items.Number();
    step.Duration = 100;
  }
}

}  // namespace

void ReadSongV11(KidsSongType& song, const LongLst& block) {
  ItemReader items(block);
  song.TrackCount = items.Number();
  song.CellCount = items.Number();
  song.Tempo = items.Number();
  song.Title = items.String();
  song.CreatedBy = items.String();
  song.BeatCount = 0;
  song.Beats.Redim(0);
  MakeTracks(items, song);
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    ReadKindAndCells(items, track, song.CellCount);
    if (track.Kind == kAudioTrack) track.Audio = items.Wave();
    if (track.Kind != kMusicTrack) continue;
    const int32_t beat_no = ReadBeat(items, song);
    ReadTune(items, track.Tune);
    GiveSteps(track.Tune, beat_no);
  }
}

}  // namespace totloom
