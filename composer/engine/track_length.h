// The length in ticks of a pattern and of a track's music cycle.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// How many ticks a source wave of a sample rate above 0 lasts when played at the pitch, as the
// mixing server times ticks (TempoTickTime x 100 / Tempo), unrounded.
double Source_Ticks(const WaveType& wave, int32_t pitch, const SongType& song = Song);

// Sets the pattern's LengthTicks for a track of the given kind:
//   single file: block 1's cached source wave's duration, shortened by a positive pitch, in
//                ticks as the mixing server times them (TempoTickTime x 100 / Tempo); 0 on the
//                default wave or without a block;
//   bar cycle:   TicksPerCycle x Repeats + StartTicks;
//   step cycle:  the delay and StepCount x Repeats steps, turned into ticks with TickTime.
void Tune_CalcLength(TuneType& tune, int32_t kind, const SongType& song = Song);

// Sets the track's LengthTicks, recomputed on every call: a single file's is pattern 1's; a
// cycle's is the longest of its patterns (muted ones included), 0 without patterns.
void Track_CalcLength(TrackType& track, const SongType& song = Song);

}  // namespace songloom
