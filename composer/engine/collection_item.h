// The facts of a collection item's file.
#pragma once

#include "composer/engine/collection.h"

namespace songloom {

// Reads the facts of the item's file (Folder + "/" + FileName) into the item. A missing file
// clears FileDate, FileLen, Bits, Channels, SampleRate and Length and sets Missing to 1; a
// present one gets its date text, size, and format and length from its header (all 0 when the
// WAVE reader refuses it, after its message), and Missing 0. Never fails.
void CollectionItem_RefreshFileInfo(CollectionItemType& item);

}  // namespace songloom
