// Where the collection window starts when it opens as the chooser of a note's source wave.
#pragma once

#include <cstdint>

#include "composer/engine/collection.h"
#include "composer/engine/song.h"

namespace songloom {

// The group and item that the chooser is preset to.
struct SourcePreset {
  int32_t GroupNo = 0;  // -1 the song's recordings
  int32_t ItemNo = 0;
};

// The group and item of cache entry SourceNo (the default wave, or a position outside the
// cache, has group 0 and item 0), a group of 0 taken as group 1. The collection is made to show
// it: for the recordings their current item becomes the item when it lies in 1..ItemCount, else
// 0, and the current group stays; for a group of the collection that group becomes current and
// its current item becomes the item (or 0) likewise; any other group leaves no group current.
SourcePreset NoteSource_Preset(int32_t SourceNo, SongType& song, CollectionType& collection);

}  // namespace songloom
