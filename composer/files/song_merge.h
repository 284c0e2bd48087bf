// Appending a song read from a file to the open song.
#pragma once

#include "composer/engine/song.h"

namespace songloom {

// Appends the read song's My Recording items, cached waves and tracks to song, in that order,
// renumbering what points into the appended lists: a cached wave of the read song's own
// recordings names its item's new number, and a block's or step's source its entry's new
// position (0, the default wave, when it named no entry of the read song). Everything else of
// song (timing, selection, texts, effect sets) stays; appended patterns keep their effect-set
// numbers. More than 32767 tracks in all raises "Overflow" before anything is appended.
void Song_AppendSong(SongType& song, SongType read);

}  // namespace songloom
