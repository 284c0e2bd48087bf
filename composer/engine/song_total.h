// The song's total as its layout tells it before any piece is built: whether the composer and the
// mixing server can hold the song and hand its total out.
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

// The fewest bytes the song holds once it is built, in the composer and the mixing server
// together, from its layout alone: its source waves, the wave of every pattern and track of a
// cycle at one channel (muted patterns are built too), and the total of Song_TotalLeast samples
// that the server hands out (the packed wave and the copy that carries it). The server's copies
// of the track waves count nothing here: it keeps only their sounding parts, which the layout
// does not tell. "Overflow" when a position leaves 32 bits.
uint64_t Song_LeastBytes(const SongType& song);

// What the mixing server holds of a track whose wave is `wave`: its copy of the wave (never more
// than the wave) and the track placed at its play positions, of which it keeps at most the
// wave's length from each position and never more than the span from the first to the end of
// the last, in the output format's channels.
uint64_t Track_ServerBytes(const TrackType& track, const WaveType& wave, const SongType& song);

// The song position after which a track whose wave is `wave` has its last sample in the mixing
// server's total: 0 for a track that does not sound there. "Overflow" when it leaves 32 bits.
int64_t Track_ServerReach(const TrackType& track, const WaveType& wave, const SongType& song);

// What handing out a total of length samples takes in the mixing server: the packed wave and the
// copy that carries it, in the output format.
uint64_t Total_ServerBytes(int64_t length);

// False when the song could not be held: a total of Song_TotalLeast samples in the output format
// beyond what one WAVE file holds or what one reply of the mixing server carries, or
// Song_LeastBytes beyond the one budget the composer and the mixing server share (half the
// memory, Wave_BudgetMemory); a layout whose positions leave 32 bits cannot be held either.
bool Song_TotalFits(const SongType& song);

}  // namespace songloom
