// The readers of the song file's block, one per file version, and the items they share.
//
// Every reader fills a song that starts empty from the block's items (from value 1 on) and
// raises AppError when the block is damaged: an item or a list reaching past the block, or a
// negative count. Counts are checked against the values left in the block before anything is
// allotted for them.
#pragma once

#include <cstdint>
#include <string>

#include "kids/engine/block_items.h"
#include "kids/engine/song_model.h"
#include "wave_core/long_lst.h"

namespace totloom {

using SongReader = void (*)(KidsSongType& song, const LongLst& block);

void ReadSongV20(KidsSongType& song, const LongLst& block);
void ReadSongV11(KidsSongType& song, const LongLst& block);
void ReadSongV10(KidsSongType& song, const LongLst& block);

// The song's tracks made anew: song.TrackCount tracks of song.CellCount cells, empty music
// tracks until read. A cell count other than kCellsPerTrack is damage; the track count is checked
// against the block (a track holds at least its kind and its cells).
void MakeTracks(const ItemReader& items, KidsSongType& song);
// A track's kind and its cells 1 to cell_count.
void ReadKindAndCells(ItemReader& items, KidsTrackType& track, int32_t cell_count);
// A beat whose data follow its name, in a song or a tune file: stamp, wave and picture. A wave
// at a rate no WAVE file of the program has is damage.
BeatType ReadStoredBeat(ItemReader& items, const std::string& name);
// The beat `name` from the beat library; one the library lacks keeps its name, its wave empty.
BeatType LibraryBeat(const std::string& name);
// A stored tune's stamp, creator, picture and step count, and that many new steps.
// values_each: the values each step holds in the block.
void ReadStoredTuneHead(ItemReader& items, KidsTuneType& tune, int64_t values_each);
// Refuses, as damaged, a song whose values no program wrote, whatever its version: a tempo below
// kLeastTempo, or one so fast that a cell would last less than one sample of the song format.
void CheckSongValues(const KidsSongType& song);
// Every step of the tune gets the beat number.
void GiveSteps(KidsTuneType& tune, int32_t beat_no);

}  // namespace totloom
