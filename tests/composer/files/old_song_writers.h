// Writers of song files of versions 1, 2 and 3, for tests only: nothing in the program writes
// these layouts, so the readers are checked against files made here. Each writer follows the
// layout's table row by row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "composer/engine/song.h"
#include "wave_core/long_lst.h"

using namespace wavecore;
using namespace songloom;

// A source as versions 1 and 2 store it: group (-1 the song's own recordings) and item.
struct SourceRef {
  int32_t Group = 0;
  int32_t Item = 0;
};
// The reference a block or step is written with.
using RefOf = std::function<SourceRef(const NoteType&)>;

// One entry of the old wave list.
struct OldWaveEntry {
  int32_t Colour = 0;
  std::string FileName;
  std::string Folder;
  WaveType Wave;
  bool Compact = false;  // stored silence-compacted
};

// The value written where a layout has a value that is not used.
inline constexpr int32_t kUnusedValue = 0x5EED;

// The file: the song header with "File Version=<version>", the three blocks scrambled, the end
// marker.
std::string OldSongFile(int version, LongLst block1, LongLst block2, LongLst block3);

// Block 2 of versions 1 and 2.
LongLst OldWaveListBlock(const std::vector<OldWaveEntry>& entries);

// Block 3 of version 1. Every track is written with its first pattern; the fifth track value is
// the track's TuneCount.
LongLst SongBlockV1(const SongType& song, const RefOf& ref_of);
// Block 3 of version 2: the current song block with references and without Mute.
LongLst SongBlockV2(const SongType& song, const RefOf& ref_of);
// Block 3 of version 3: the current song block without Mute.
LongLst SongBlockV3(const SongType& song);
