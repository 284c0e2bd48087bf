// Rendering in four levels: a step (its beat pitched, stretched and scaled), a tune (one cycle
// of steps), a track (the tune or the audio on its painted cells) and the song (every track from
// the first painted cell). Each level keeps its result with a ready flag and renders again only
// when an editing window has cleared the flag.
//
//   cell:   | 1 | 2 | 3 | 4 | 5 | 6 | ...      one cell = one step = 60 / Tempo seconds
//   track:  | . | P | P | P | E | P | ...      P painted (sounds), E erased, . never painted
//   steps:        1   2   3       1            a run of painted cells plays the tune from step 1
#pragma once

#include <cstdint>

#include "kids/engine/song_model.h"

namespace totloom {

// Process-wide: the cell at which SongWave's first sample lies; set by RenderSong.
extern int32_t SongFirstCell;

// The sample offset of n cells at the tempo: round(n x 60 / Tempo x SongSampleRate).
int32_t CellOffset(int64_t cells, int32_t tempo);

// The step's sound with its beat from CurSong's beats (reloaded first when not loaded), or the
// default beat.
WaveType RenderSongStep(const KidsStepType& step);
// The step's sound with the beat it carries (reloaded first when not loaded), or the default
// beat when it carries none.
WaveType RenderEditStep(KidsStepType& step);

// One cycle of a song track's tune into TuneWave (steps share beats by BeatNo); always renders.
void RenderTrackTune(KidsTuneType& tune);
// The same for a tune whose steps carry their own beats (shared by exact beat name).
void RenderTune(KidsTuneType& tune);
// Track `number` of CurSong into its TrackWave when its flag is clear.
void RenderTrack(int32_t number);
void RenderAudioTrack(int32_t number);
// CurSong into SongWave when SongWaveReady is clear; sets SongFirstCell.
void RenderSong();

}  // namespace totloom
