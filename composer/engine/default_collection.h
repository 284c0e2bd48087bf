// The instrument collection the composer starts with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace songloom {

// Reads a collection file into Collection (the song and collection files' reader); a file it
// cannot read leaves Collection without groups.
using CollectionLoader = std::function<void(const std::string& path)>;

// Fills Collection once at start-up: from "Default.QvCol" in the program's folder when that
// file exists, read with load_collection; when that gives no groups, the three default groups
// of three waves each in the program folder's "Samples/Collection". Every item then gets a new
// random id.
void LoadDefaultCollection(const CollectionLoader& load_collection);

// The colour (red + 256 x green + 65536 x blue) of item ItemNo of group GroupNo of the default
// groups; 0 for a place outside them.
int32_t DefaultItem_Colour(int32_t GroupNo, int32_t ItemNo);

}  // namespace songloom
