// The play dispatcher: every play, stop and pause of the composer, whatever window asks.
//
// It takes the wave to play (the collection window's preview wave, a block, step, pattern or
// music cycle rendered here, or a range of a track or of the song as the mixing server mixed
// it), hands it to the playback front end, records what plays and from where, and has the
// windows refresh their play controls and play pointers.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace wavecore;

// Actions of Play_Dispatch.
enum PlayAction : int16_t {
  PlayAction_Play = 1,
  PlayAction_Stop = 2,
  PlayAction_PauseKey = 3,  // pause, continue or replay, by PlayState
};

// What a play plays; also the values of PlayKind, each followed by one window's play pointer.
enum PlayKindCode : int32_t {
  PlayKind_None = 0,
  PlayKind_Preview = 1,     // PreviewWave; the collection window
  PlayKind_Note = 2,        // the current block or step; the music-cycle editor's wave view
  PlayKind_Pattern = 3,     // a pattern; the editor's pattern output view
  PlayKind_Cycle = 4,       // the current track's music cycle; the editor's pattern grid
  PlayKind_TrackRange = 5,  // the selection of the current track as mixed; arrangement window
  PlayKind_SongRange = 6,   // the selection of the whole song as mixed; arrangement window
};

// Process-wide, on the program's one thread.
extern int32_t PlayKind;     // the kind of the play in progress; 0 when nothing plays
extern int32_t PlayTrackNo;  // the track whose mixed range plays (PlayKind_TrackRange)
// The wave of the item last chosen in the collection window, which stores it here.
extern WaveType PreviewWave;

// A range of the song's timeline in samples, as the mixing server counts them (from 1).
struct PlayRange {
  int32_t FromPos = 1;
  int32_t ToPos = 1;
};

// Ticks as sample positions of the song's timeline: round(TempoTickTime x ticks x OutSampleRate
// x (100 / Tempo)), formed in double precision in that order and rounded halves to even, the
// very expression with which the mixing server places play positions.
int32_t Play_TicksToSamples(int64_t ticks, const SongType& song = Song);

// The song's selection SelStartTick..SelEndTick as samples: the start from the tick before
// SelStartTick, each end raised to 1 when below.
PlayRange Play_SelectionRange(const SongType& song = Song);

// Plays (Kind and, for patterns, PatternNo; 0 where unused), stops or works the pause key.
// With the sound driver off every action is refused with a message. Errors of the mixing
// server reach the caller.
void Play_Dispatch(int16_t Action, int32_t Kind, int32_t PatternNo);

// Hands the wave to the playback front end, made when there is none yet, to play with the
// loop setting.
void Play_Wave(const WaveType& wave);

}  // namespace songloom
