// Preparing a block or a step: its source wave made ready to be placed in its pattern.
#pragma once

#include "composer/engine/song.h"
#include "composer/engine/song_render.h"

namespace songloom {

// Brings the note's prepared Wave up to date. Inputs: the note's ChangeStamp, the stamp of its
// source (cache entry SourceNo, or for the default wave 5 for a block and 0 for a step) and
// the stamp of its effect set (0 for none); their sum is kept in PreparedStamp and the exact
// stamps in PreparedDigest, and nothing is done while they are unchanged.
//
// The source is a copy of the cached wave (the default wave when SourceNo lies outside the
// cache); it is brought to the output sample size and rate (its channels stay), pitch-shifted,
// panned (stereo output only), run through the effect set when any of its effects is on, and
// scaled and clipped by Volume and TrimHeight. A source without samples gives an empty wave.
// The cache and the song's sets are only read. A note that prepares what another note of the
// song already holds current shares that wave instead. The prepared wave is held against the
// budget of the whole render, beside everything the song holds. Shows the busy pointer while it
// rebuilds.
void Note_PrepareWave(NoteType& block, const SongType& song = Song);
void Step_PrepareWave(NoteType& step, const SongType& song = Song);
// The same within a render that is under way.
void Note_PrepareWave(NoteType& block, SongRender& render);
void Step_PrepareWave(NoteType& step, SongRender& render);

}  // namespace songloom
