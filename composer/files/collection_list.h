// The list layout of a collection's groups and items, shared by collection files and by the
// song file's own-recordings block, and the relative form of item folders.
//
//   GroupCount, then per group: GroupName, ItemCount, then per item: FileName, Folder,
//   FileDate, Colour, FileLen, Bits, Channels, SampleRate, Length
#pragma once

#include <string>

#include "composer/engine/collection.h"
#include "wave_core/long_lst.h"

namespace songloom {

using namespace wavecore;

LongLst CollectionToLongLst(const CollectionType& collection);

// Replaces the collection's groups with those of the list. False when the list ends early or
// holds a count it cannot hold; the groups read so far then stay, with empty ones for the rest.
// Folders written with "\" are read with "/".
bool LongLstToCollection(CollectionType& collection, const LongLst& list);

// Folders under the folder of the file being written become "*" and the rest of the folder.
// The prefix is matched by characters without regard to letter case.
void MakeCollectionPathsRelative(CollectionType& collection, const std::string& file_path);
// Folders in the "*" form become the folder of the collection's FilePath and the rest.
void MakeCollectionPathsAbsolute(CollectionType& collection);

}  // namespace songloom
