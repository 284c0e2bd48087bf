// The song file's source-wave block: the song's cache of loaded waves, each with where it came
// from and, unless left out, its samples as a compacted packed wave.
//
//   LoadedWaveCount, then per entry: Colour, GroupNo, ItemNo, FileDate, FileName, Folder,
//   samples flag (1 = the packed wave follows, copied whole from its position 0)
#pragma once

#include "composer/engine/song.h"
#include "wave_core/long_lst.h"

namespace songloom {

using namespace wavecore;

// Block 1 of the song file: the song's MyRecordings become the first group of the collection
// the list holds. A list that does not decode, or holds no group, raises "Subscript out of
// range".
void LongLstToMyRecordings(SongType& song, const LongLst& list);

// with_samples false leaves every entry's samples out (flag 0).
LongLst LoadedWavesToLongLst(const SongType& song, bool with_samples);

// Fills the song's cache from the block. An entry without samples is read again from the
// file its collection or own-recordings item names (the song's MyRecordings must already be
// read). Raises the run-time error that stopped the reading; a damaged packed wave raises
// "Invalid file format".
void LongLstToLoadedWaves(SongType& song, const LongLst& list);

// Reads the entry's wave from the file of the item its GroupNo and ItemNo name; an empty wave
// in the output format when there is no such item or file.
void FindWaveFile(const SongType& song, LoadedWaveType& entry);

}  // namespace songloom
