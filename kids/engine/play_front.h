// The children's composer's door to the playback front end: the sound driver, and plays with
// their play-state fields, the status text and the main window's play-position timer.
//
// PlayState, PlayPosition and PlayStartSample (the play's start offset) are the front end's
// (playback/play_state.h); the fields below are the children's own.
#pragma once

#include <cstdint>
#include <string>

#include "playback/play_loop.h"
#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// Process-wide play fields.
extern int32_t PlayDriver;        // 1 DirectSound player, 2 system sound player; below 1 unusable
extern int32_t PlayKind;          // 0 a preview, 1 the song or a track on the grid, 2 a recording
extern bool PlayLoop;             // the loop flag of the last play
extern int32_t PlayTrackNo;       // the track PlaySongWave plays (-1 all); 0 for other plays
extern int32_t PlayStartCell;     // the grid cell at which the played song wave begins
extern int32_t PlayTempo;         // the song's Tempo when the play started
extern int32_t PlayedSampleRate;  // the sample rate of the last wave handed over

// The children's loop source for the front end: PlayLoop as the loop setting, no pause between
// passes, so a tune cycle loops on the beat.
playback::PlayLoopSource KidsLoopSource();

// On: starts the player's driver for the main window; a driver that does not start is told in
// a message box and leaves PlayDriver below 1. Off: releases the driver; PlayDriver 0.
void SetSoundDriver(bool on);
// Drops the player; a later play or switch makes a new one.
void ReleasePlayer();

// The player's stop (PlayState 0) and its position (PlayPosition; 0 with PlayState 0 once the
// sound has ended).
void StopPlay();
void UpdatePlayPosition();

// Each play does nothing while PlayDriver is below 1; when the play starts, the sound status
// shows the status text and the play-position timer runs.
void PlayWave(const WaveType& wave, const std::string& status, bool loop);
// Kind 2 shows "Playing Recorded", others "Playing".
void PlayAudio(const WaveType& wave, int32_t kind, bool loop);
// Track -1 shows "Playing All", others "Playing Track " + the number.
void PlaySongWave(const WaveType& wave, int32_t track_no, int32_t start_cell, bool loop);
// The wave after round(seconds x its rate) samples of silence, in its own format.
void PlayWaveWithLeadIn(const WaveType& wave, float seconds, const std::string& status, bool loop);

}  // namespace totloom
