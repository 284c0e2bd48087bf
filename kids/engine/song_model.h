// The children's song, its tracks of 640 cells, step tunes, steps and beats.
//
// Beats live in two places. Inside the song, a music track's steps name the song's Beats by
// BeatNo and their own Beat is empty; a tune outside the song (library tunes, ChosenTune,
// EditedTune, LoadedTune) carries each step's beat in the step. FetchTuneBeats and
// StoreTuneBeats (beats.h) convert between the two. Rendered waves carry ready flags: the
// renderer sets them, the editing windows clear them, and a cleared flag is the only trigger for
// rendering again.
#pragma once

#include <cstdint>
#include <string>

#include "kids/engine/picture.h"
#include "platform/numbered_array.h"
#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

struct BeatType {
  std::string Name;       // the file name in BeatsFolder without ".wav"; empty: no beat
  std::string FileStamp;  // the wave file's time "mm/dd/yyyy,hh:mm:ss"
  WaveType Wave;          // in the file's own format, at most 5 seconds
  PictureType Picture;
  bool Loaded = false;  // Wave, Picture and FileStamp were read from the beat's files
};

struct KidsStepType {
  int32_t On = 0;          // 1: the step sounds
  int32_t BeatNo = 0;      // the song's beat; 0 or out of range: the default beat
  int32_t PitchShift = 0;  // semitones
  int32_t Volume = 100;    // percent
  int32_t Duration = 100;  // percent of the beat's own length
  BeatType Beat;           // the step's own beat while the tune is outside the song
  WaveType StepWave;
  bool StepWaveReady = false;
};

struct KidsTuneType {
  PictureType Picture;
  std::string CreatedBy;
  std::string Name;
  std::string FileStamp;
  NumberedArray<KidsStepType> Steps;  // 1..StepCount
  int32_t StepCount = 0;
  WaveType TuneWave;  // one rendered cycle
  bool TuneWaveReady = false;
};

// Track kinds.
inline constexpr int32_t kMusicTrack = 0;
inline constexpr int32_t kAudioTrack = 1;

// Cell states; only painted cells sound.
inline constexpr int32_t kCellNever = 0;
inline constexpr int32_t kCellPainted = 1;
inline constexpr int32_t kCellErased = 2;

struct KidsTrackType {
  int32_t Kind = kMusicTrack;
  KidsTuneType Tune;
  WaveType Audio;
  NumberedArray<int32_t> Cells;  // 0..CellCount
  int32_t FirstCell = 0;         // the first painted cell, set by the renderer; 0 none
  WaveType TrackWave;            // starts at FirstCell
  bool TrackWaveReady = false;
};

// The cells of every track: the main window's grid has this many, and no program makes a song
// of another count.
inline constexpr int32_t kCellsPerTrack = 640;

// The slowest tempo: 50 % of 320 cells a minute, the tempo slider's left end. The slider's right
// end is 640 (200 %); a song stored faster keeps its tempo until the slider is released.
constexpr int32_t kLeastTempo = 160;

struct KidsSongType {
  std::string Title;
  std::string CreatedBy;
  NumberedArray<KidsTrackType> Tracks;  // 1..TrackCount
  int32_t TrackCount = 0;
  NumberedArray<BeatType> Beats;  // 1..BeatCount
  int32_t BeatCount = 0;
  int32_t CellCount = kCellsPerTrack;
  int32_t Tempo = 320;  // cells per minute: a cell lasts 60 / Tempo seconds; kLeastTempo or more
  WaveType SongWave;
  bool SongWaveReady = false;
};

// Process-wide.
extern KidsSongType CurSong;      // the open song
extern bool KidsSongChanged;      // the open song has unsaved edits
extern KidsTuneType LoadedTune;   // filled by the tune file reader, written by its writer
extern KidsTuneType ChosenTune;   // picked in the tune chooser
extern KidsTuneType EditedTune;   // in the tune editor
extern WaveType DefaultBeatWave;  // sounded by steps without a usable beat

// The default tune: no texts, the blank picture, 16 silent steps at volume and duration 100, no
// rendered wave.
void InitTune(KidsTuneType& tune);
// Track `number` of CurSong (other numbers do nothing) becomes an empty music track with the
// default tune; its Audio stays.
void InitTrack(int32_t number);
// CurSong becomes a new song of two empty tracks titled "Untitled", or "Untitled N" with the
// first N whose song file is not in SongsFolder. SongWave and KidsSongChanged stay.
void NewSong();
// A fresh step: off, volume and duration 100.
KidsStepType NewStep();

}  // namespace totloom
