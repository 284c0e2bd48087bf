// The notes that an edit of one block or step reaches: the note itself, or every note of its
// pattern.
#pragma once

#include <cstdint>
#include <vector>

#include "composer/engine/song.h"

namespace songloom {

// A single file: block 1 of pattern 1, whatever the numbers. A bar cycle: block NoteNo of
// pattern TuneNo, or with UseAll every block 1..BlockCount of that pattern. A step cycle: the
// same on the steps. Numbers outside the lists give no note.
std::vector<NoteType*> Note_Targets(TrackType& track, int32_t TuneNo, int32_t NoteNo, bool UseAll);

}  // namespace songloom
