// Song files of version 2: the song's beat list, then the tracks with their tunes stored whole.
#include <unordered_map>
#include <unordered_set>

#include "kids/engine/beats.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/process_values.h"
#include "kids/engine/song_readers.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_records.h"
#include "platform/text.h"

namespace totloom {

namespace {

// A beat entry holds at least its name (two values) and its stored flag.
constexpr int64_t kLeastBeatValues = 3;
// On, PitchShift, Duration, Volume and BeatNo.
constexpr int64_t kV20StepValues = 5;

// The library tunes read for the song, by path: their steps numbered through the song's beats,
// their rendered cycles left out.
using LibraryTunes = std::unordered_map<std::string, KidsTuneType>;

void ReadTune(ItemReader& items, KidsSongType& song, KidsTuneType& tune, LibraryTunes& library) {
  if (items.Number() != 1) {
    InitTune(tune);
    return;
  }
  const std::string name = items.String();
  if (items.Number() == 1) {
    tune.Name = name;
    ReadStoredTuneHead(items, tune, kV20StepValues);
    for (int32_t s = 1; s <= tune.StepCount; ++s) {
      KidsStepType& step = tune.Steps[s];
      step.On = items.Number();
      step.PitchShift = items.Number();
      step.Duration = items.Number();
      step.Volume = items.Number();
      step.BeatNo = items.Number();
    }
    items.Skip(1);  // reserved
    return;
  }
  const std::string path = LibraryFile(TunesFolder, name, ".QvTun");
  if (path.empty()) {
    InitTune(tune);
    return;
  }
  // A tune that several tracks name is read once: the later tracks take it without its rendered
  // cycle, which each would otherwise hold whole, and render it when they play.
  if (const auto known = library.find(path); known != library.end()) {
    tune = known->second;
    return;
  }
  TunOpnSavClass tunes;
  tunes.Load_Tune(path, 0);
  tune = LoadedTune;
  StoreTuneBeats(song, tune);
  KidsTuneType& kept = library[path] = tune;
  kept.TuneWave = NewWave();
  kept.TuneWaveReady = false;
}

}  // namespace

void ReadSongV20(KidsSongType& song, const LongLst& block) {
  ItemReader items(block);
  song.TrackCount = items.Number();
  song.BeatCount = items.Number();
  song.CellCount = items.Number();
  song.Tempo = items.Number();
  song.Title = items.String();
  song.CreatedBy = items.String();
  items.Require(song.BeatCount, kLeastBeatValues);
  song.Beats.Redim(song.BeatCount);
  // A library beat named again is left to be loaded when a step plays it: both entries name the
  // same file, and loading each would let a small file hold the whole sound once per entry.
  std::unordered_set<std::string> named;
  for (int32_t b = 1; b <= song.BeatCount; ++b) {
    const std::string name = items.String();
    if (items.Number() == 1) {
      song.Beats[b] = ReadStoredBeat(items, name);
    } else {
      song.Beats[b] =
          named.insert(LowerCase(name)).second ? LibraryBeat(name) : BeatType{.Name = name};
    }
  }
  MakeTracks(items, song);
  LibraryTunes library;
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    ReadKindAndCells(items, track, song.CellCount);
    if (track.Kind == kAudioTrack) track.Audio = items.Wave();
    if (track.Kind == kMusicTrack) ReadTune(items, song, track.Tune, library);
  }
}

}  // namespace totloom
