// Building a pattern's wave from its prepared blocks or steps.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"
#include "composer/engine/song_render.h"

namespace songloom {

// Prepares the blocks or steps the pattern needs for a track of that kind (single file:
// block 1; bar cycle: every block; step cycle: every step that is on) and brings the pattern's
// Wave up to date. Inputs: the pattern's ChangeStamp, its effect set's stamp, the kind and the
// prepared notes; their sum is kept in PreparedStamp, the exact stamps in PreparedDigest.
//
// Single file: a copy of block 1's prepared wave; nothing else of the pattern applies.
// Bar cycle: each block at (repeat - 1) x TicksPerCycle + StartTick for every repeat; step
// cycle: step i (when on) at (repeat - 1) x StepCount + i - 1 steps of CycleTime /
// StepsPerCycle, shortened by the tempo. A silent sample at the end of the last repeat makes
// the pattern its full length even when its notes end early. The placed copies are mixed with
// the pattern's Volume, Side and TrimHeight, run through its effect set and clipped at its
// trim height once more. The notes' prepared waves are not changed. The pattern's wave is held
// against the budget of the whole render. Shows the busy pointer while it rebuilds.
void Tune_BuildWave(TuneType& tune, int32_t kind, const SongType& song = Song);
// The same within a render that is under way.
void Tune_BuildWave(TuneType& tune, int32_t kind, SongRender& render);

// The fewest samples the pattern's wave of a track of that kind holds, known from its layout
// before anything is built: past its end marker and past the first sample of its last block's
// last repeat (0 for a single file, whose length its block's source decides). "Overflow" when
// a position leaves 32 bits.
int64_t Tune_LeastLength(const TuneType& tune, int32_t kind, const SongType& song = Song);

}  // namespace songloom
