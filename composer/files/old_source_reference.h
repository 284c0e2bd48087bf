// Source references of song files of versions 1 and 2: a group and an item naming the wave a
// block or step plays, turned into a position in the song's cache while the song is read.
#pragma once

#include <cstdint>
#include <string>

#include "composer/engine/collection.h"
#include "composer/engine/song.h"
#include "wave_core/long_lst.h"

namespace songloom {

using namespace wavecore;

// The collection the file carries in its first block, folders as stored. It serves only to find
// the waves the references name and never replaces the program's collection. A list that does
// not decode raises "Subscript out of range".
CollectionType LongLstToReferenceCollection(const LongLst& list);

// The cache position of the wave a reference names, 0 (the default wave) when its file is
// missing. Group -1 is the song's own recordings; other groups are those of the collection the
// file carries, whose item files are taken into the song by FindWaveFileOld. A group or item
// that collection does not hold raises "Subscript out of range".
int32_t SourceOfReference(SongType& song, const CollectionType& collection, int32_t group_no,
                          int32_t item_no);

// The cache position holding the wave of the file at path (a folder, "/" and a name). A file that
// is one of the song's own recordings gives that recording's entry; another existing file becomes a
// new My Recording item (blue) with a new cache entry; a missing file gives 0.
int32_t FindWaveFileOld(SongType& song, const std::string& path);

}  // namespace songloom
