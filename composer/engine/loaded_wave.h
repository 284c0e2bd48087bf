// The song's cache of source waves: filling it from the collection and dropping what nothing
// uses.
//
// Blocks and steps name their source by a position in Song.LoadedWaves. Between saves the
// positions never change: entries are only appended, and an unused entry only loses its
// samples; the save normalises the cache, removing unused entries and renumbering.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// The cache position (1..LoadedWaveCount) of the wave of item item_no of collection group
// group_no (-1: the song's MyRecordings), or 0 when there is no such item or its file is
// missing.
//
// An entry of the same group and item whose file is the item's file (letter case ignored) is
// reused; when the file's date text changed, or the clean-up freed the entry's samples, it is
// read again, its stamp raised by one and its colour taken from the item. When the file has
// vanished, a found entry is left as it is and its position given while it holds samples, 0
// otherwise; when the file cannot be read, the entry is left as it is and its position given.
// Otherwise the file is read into a new entry at the end with a new random stamp. No message
// of its own.
int32_t LoadedWave_FindOrLoad(int32_t group_no, int32_t item_no, SongType& song = Song);

// Drops the cache entries of the open song that no block or step uses.
//
// normalise false: the copy buffers' sources count as used; an unused entry keeps its place
// and fields but its wave becomes empty, freeing its samples.
// normalise true (before saving): first clears the sources a track's kind does not use (and
// cuts a single-file track to its one pattern and block; a step cycle's steps that are off
// keep theirs, and count as used), sets the copy buffers' sources to
// the default wave, then removes the unused entries and renumbers every block's and step's
// SourceNo.
void LoadedWave_DeleteUnused(bool normalise);

}  // namespace songloom
