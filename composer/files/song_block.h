// The song block of a song file: timing and texts, tracks with their patterns, blocks, steps
// and play positions, then the effect sets.
#pragma once

#include "composer/engine/long_lst.h"
#include "composer/engine/song.h"

// The plain list of the song block. A single-file track is written as its first pattern's
// first block only.
LongLst SongToLongLst(const SongType& song);

// Reads the song block into song (its timing, tracks and effect sets), filling in what the
// file does not hold as a new pattern of each kind has it. Raises the run-time error that
// stopped the reading: a list that ends early, a count it cannot hold, a field out of range, a
// timing value of 0.
void LongLstToSong(SongType& song, const LongLst& list);
