// The composer's song in memory: tracks, patterns, blocks and steps, play positions, effect
// sets and the cache of source waves.
//
//   song ── track ── pattern (TuneType) ── blocks (bar cycle) / steps (step cycle): NoteType
//                └── play positions: where the track's music cycle sounds in the song
//
// Every list is numbered from 1 beside its count; element 0 is a spare that is not part of the
// list. Stamps: every record the renderer turns into sound carries a change stamp that an edit
// raises by one; built results keep the sum of their inputs' stamps and are rebuilt when it
// differs.
//
// Other names in use for the same fields (the names here hold):
//   TuneType.StartSteps, StartTicks  DelaySteps, DelayTicks
//   TuneType.Mute                    Muted
//   NoteType.LengthTicks             DrawnTicks
//   NoteType.StartTick of a step     On (see NoteType::On)
//   TrackType.PicDrawn               Redraw
//   Collection                       WaveCollection
#pragma once

#include <cstdint>
#include <string>

#include "composer/engine/collection.h"
#include "platform/numbered_array.h"
#include "wave_core/effect_set.h"
#include "wave_core/shared_wave.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

// A block of a bar cycle or a step of a step cycle. A freshly grown list holds zeroed notes.
struct NoteType {
  int32_t SourceNo = 0;     // position in the song's LoadedWaves; 0 = the default wave
  int32_t StartTick = 0;    // block: start tick within the bar; step: the on flag (see On)
  int32_t Pitch = 0;        // semitones
  int32_t Volume = 0;       // percent
  int32_t Side = 0;         // pan, -100 left .. 100 right
  int32_t TrimHeight = 0;   // clip level, percent of full scale
  int32_t EffectSetNo = 0;  // 0 = none
  // The prepared wave, shared with the notes that prepare the same one (same source, pitch,
  // side, volume, trim height, effect set and output format) until one of them changes it.
  SharedWave Wave;
  int32_t ChangeStamp = 0;
  int32_t PreparedStamp = 0;  // stamp sum of the last preparation; -1 = never prepared
  // The block's drawn length in ticks, kept by the pattern grid's painter; the song model
  // neither sets nor reads it.
  int32_t LengthTicks = 0;
  // Digest of the exact input stamps of the last preparation, kept beside PreparedStamp so
  // that inputs whose stamps add up to the old sum still count as changed; 0 = none, 1 = refused
  // for want of memory (StampTally).
  uint64_t PreparedDigest = 0;

  // A step keeps its on flag (1 on, 0 off) where a block keeps its start tick.
  int32_t& On() { return StartTick; }
  int32_t On() const { return StartTick; }

  bool operator==(const NoteType&) const = default;
};

// A pattern. The patterns of a music cycle sound together, each from its own delay.
struct TuneType {
  NumberedArray<NoteType> Blocks = NumberedArray<NoteType>(0);  // bar cycle
  int32_t BlockCount = 0;
  int32_t CurBlock = 0;                                        // 0 = none
  int32_t TicksPerCycle = 0;                                   // bar length in ticks
  NumberedArray<NoteType> Steps = NumberedArray<NoteType>(0);  // step cycle
  int32_t StepCount = 0;
  int32_t CurStep = 0;
  int32_t StepsPerCycle = 0;
  int32_t StartSteps = 0;  // delay from the start of the music cycle, in steps (step cycles)
  int32_t StartTicks = 0;  // delay from the start of the music cycle, in ticks
  int32_t Repeats = 0;
  int32_t Volume = 0;
  int32_t Side = 0;
  int32_t TrimHeight = 0;
  int32_t EffectSetNo = 0;  // set applied to the whole pattern, 0 = none
  int32_t Mute = 0;         // 1 = left out of the track's mix
  int32_t LengthTicks = 0;
  WaveType Wave;  // the built pattern
  int32_t ChangeStamp = 0;
  int32_t PreparedStamp = 0;    // stamp sum of the last build of Wave
  uint64_t PreparedDigest = 0;  // digest of the exact input stamps of that build; 0 = none,
                                // 1 = refused for want of memory (StampTally)

  bool operator==(const TuneType&) const = default;
};

// Where and how a track's music cycle sounds in the song.
struct PlayPosType {
  int32_t PosTicks = 0;
  int32_t Volume = 0;
  int32_t Side = 0;

  bool operator==(const PlayPosType&) const = default;
};

// The kinds of music cycle.
enum TrackKind : uint8_t {
  TrackKind_SingleFile = 0,
  TrackKind_BarCycle = 1,
  TrackKind_StepCycle = 2,
};

struct TrackType {
  uint8_t Kind = 0;  // TrackKind
  std::string Name;
  uint8_t Active = 0;  // 1 = sounds in the song's mix
  int32_t Volume = 0;
  int32_t Side = 0;
  int32_t TrimHeight = 0;
  NumberedArray<TuneType> Tunes = NumberedArray<TuneType>(0);
  int32_t TuneCount = 0;
  int32_t CurTune = 0;
  // Element 0 holds the volume and side that new play positions get.
  NumberedArray<PlayPosType> PlayPos = NumberedArray<PlayPosType>(0);
  int32_t PlayPosCount = 0;
  int32_t LengthTicks = 0;      // length of the music cycle
  WaveType Wave;                // the rendered music cycle
  int32_t ChangeStamp = 0;      // stamp of the mix settings and play positions
  int32_t ChangeStamp2 = 0;     // stamp of the music cycle
  int32_t StampSum = 0;         // stamp sum of the last rendering of Wave
  int32_t SentDataStamp = 0;    // ChangeStamp as last sent to the mixing component
  int32_t SentWaveStamp = 0;    // StampSum as last sent with the wave
  bool PicDrawn = false;        // the arrangement window's picture of the track is current
  uint64_t StampDigest = 0;     // digest of the exact input stamps behind StampSum; 0 = none,
                                // 1 = refused for want of memory (StampTally)
  uint64_t SentWaveDigest = 0;  // StampDigest as last sent with the wave; 0 = none sent

  bool operator==(const TrackType&) const = default;
};

// One entry of the song's source-wave cache: the whole wave of one collection item's file, in
// the file's own format, as it was when read.
struct LoadedWaveType {
  std::string FileName;
  WaveType Wave;
  std::string Folder;
  std::string FileDate;  // the file's modification time as text when it was read
  int32_t GroupNo = 0;   // collection group; -1 = the song's MyRecordings
  int32_t ItemNo = 0;    // item in that group
  int32_t Colour = 0;
  int32_t ChangeStamp = 0;
  // A further value of the record that song files do not store and nothing reads.
  int32_t Spare = 0;

  bool operator==(const LoadedWaveType&) const = default;
};

// The group number by which references name the song's own recordings.
inline constexpr int32_t MyRecordingsGroupNo = -1;

struct SongType {
  NumberedArray<TrackType> Tracks = NumberedArray<TrackType>(0);
  int16_t TrackCount = 0;
  // Element 0 is the effect-set editor's working copy, never one of the song's sets.
  NumberedArray<EffectSetType> EffectSets = NumberedArray<EffectSetType>(0);
  int32_t EffectSetCount = 0;
  int32_t CurTrack = 0;
  float CycleTime = 0;  // seconds per cycle at tempo 100
  int32_t TicksPerCycle = 0;
  int32_t StepsPerCycle = 0;
  float Duration = 0;       // seconds
  float TickTime = 0;       // CycleTime / TicksPerCycle
  float TempoTickTime = 0;  // TickTime itself: the tempo applies where ticks become time
  int32_t TotalTicks = 0;   // Duration / TickTime, rounded
  int32_t TotalCycles = 0;  // TotalTicks / TicksPerCycle, rounded
  int32_t Tempo = 0;        // percent
  std::string SongDir;      // folder of the song; not stored in files
  int32_t SelStartTick = 0;
  int32_t SelEndTick = 0;
  std::string Author;
  std::string AuthorContact;
  std::string Title;
  std::string OpenMessage;
  uint8_t ShowInfoOnOpen = 0;  // 1 = show the song information when opened
  std::string Lyrics;
  CollectionGroupType MyRecordings;  // the song's own waves (group -1 in references)
  NumberedArray<LoadedWaveType> LoadedWaves = NumberedArray<LoadedWaveType>(0);
  int32_t LoadedWaveCount = 0;
  // "Out of memory" has been said for the song and no render has built a piece of it since
  // without a refusal, so a render that refuses again says nothing: an edit repeated step by step
  // (a slider) tells it once. Not stored in files; set by renders, which only read the song.
  mutable bool OutOfMemoryTold = false;

  bool operator==(const SongType&) const = default;
};

// The open song.
extern SongType Song;
// The cache position last chosen as a source in the music-cycle editor: the default source of
// new steps.
extern int32_t LastSourceNo;
// True while the song has changes not yet saved.
extern bool SongChanged;

}  // namespace songloom
