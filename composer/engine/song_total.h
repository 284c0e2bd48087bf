// The song's total as its layout tells it before any piece is built: whether the mixing server
// can hold it and hand it out.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// The fewest samples a channel of the song's total spans, from the layout alone: for every
// active track with play positions, its last play position plus the fewest samples its cycle's
// wave holds (Tune_LeastLength of each pattern that is not muted, from its start). A single
// file counts nothing here, its length being its block's source's. "Overflow" when a position
// leaves 32 bits.
int64_t Song_TotalLeast(const SongType& song);

// False when a total of Song_TotalLeast samples in the output format could not be held: beyond
// what one WAVE file holds, what one reply of the mixing server carries, or the budget the
// mixing server holds its total to (its sums and the copy it hands out, as wave_budget.h bounds a
// wave); a layout whose positions leave 32 bits cannot be held either.
bool Song_TotalFits(const SongType& song);

}  // namespace songloom
