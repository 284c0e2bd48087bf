// The children's song model: constructors and the process-wide records.
#include "kids/engine/song_model.h"

#include "kids/engine/process_values.h"
#include "kids/engine/song_library.h"
#include "kids/engine/wave_records.h"

namespace totloom {

// Holds the process-wide song and tunes and puts them into their starting state. CurSong begins
// with no tracks, so InitTrack has nothing to work on until NewSong has set the counts and sized
// the track array.
KidsSongType CurSong;
bool KidsSongChanged = false;
KidsTuneType LoadedTune;
KidsTuneType ChosenTune;
KidsTuneType EditedTune;
WaveType DefaultBeatWave;

KidsStepType NewStep() {
  KidsStepType step;
  step.StepWave = NewWave();
  step.Beat.Wave = NewWave();
  return step;
}

void InitTune(KidsTuneType& tune) {
  tune.CreatedBy.clear();
  tune.Name.clear();
  tune.FileStamp.clear();
  tune.TuneWaveReady = false;
  tune.TuneWave = NewWave();
  tune.Picture = BlankPic;
  tune.StepCount = 16;
  tune.Steps.Redim(16);
  // Steps count from 1, and each gets waves of its own from NewStep.
  for (int32_t s = 1; s <= 16; ++s) tune.Steps[s] = NewStep();
}

void InitTrack(int32_t number) {
  if (number < 1 || number > CurSong.TrackCount) return;
  KidsTrackType& track = CurSong.Tracks[number];
  track.Cells.Redim(CurSong.CellCount);
  track.FirstCell = 0;
  track.TrackWaveReady = false;
  track.TrackWave = NewWave();
  track.Kind = kMusicTrack;
  InitTune(track.Tune);
}

void NewSong() {
  std::string title = "Untitled";
  // With "Untitled" and "Untitled 1" taken, the loop ends at "Untitled 2".
  for (int32_t n = 1; SongFileExists(title); ++n) {
    title = "Untitled " + std::to_string(n);
  }
  CurSong.Title = title;
  CurSong.CreatedBy = "Your name here";
  CurSong.SongWaveReady = false;
  CurSong.CellCount = kCellsPerTrack;
  CurSong.TrackCount = 2;
  CurSong.Tempo = 320;
  // TrackCount, CellCount and this array must be in place before the InitTrack calls, which check
  // and size by them.
  CurSong.Tracks.Redim(2);
  CurSong.BeatCount = 0;
  CurSong.Beats.Redim(0);
  InitTrack(1);
  InitTrack(2);
}

}  // namespace totloom
