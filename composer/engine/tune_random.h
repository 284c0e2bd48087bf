// The random blocks and step rhythms of a new pattern, and the block order.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// Replaces the pattern's blocks with 4 to 12 random ones: pitches -10..10, block 1 at tick 0,
// every other block at a tick 1..TicksPerCycle more than 2 ticks from every earlier block;
// volume 100, trim height 80, the default wave, never prepared, stamp 0; then sorts them.
// When TicksPerCycle leaves no free tick for a further block, the pattern gets fewer blocks.
// Reseeds the shared generator from the clock.
void Tune_RandomBlocks(TuneType& tune);

// Gives steps 1..StepCount a random rhythm of alternating on and off runs, a random pitch
// -10..10 and the source `source`. A source of -1 is first resolved from LastSourceNo against
// the song's cache (see the .cpp) and handed back. Reseeds the shared generator from the clock.
void Tune_RandomSteps(TuneType& tune, int32_t& source, SongType& song = Song);

// Orders blocks 1..BlockCount by StartTick by swapping neighbours (equal ticks keep their
// order); CurBlock follows its block.
void Tune_SortBlocks(TuneType& tune);

}  // namespace songloom
