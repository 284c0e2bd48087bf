// Copying one property, or all, of the current block or step onto other blocks or steps of
// the same track.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// What to copy (FromNo): 0 the whole note, 1 the source, 2 the pitch, 3 the pan, 4 the volume
// with the trim height, 5 the effect set number (the set is shared, not copied); any other
// number copies nothing.
//
// Where to (ToNo): 0 every note of every pattern, 1 every note of the current pattern, 2 every
// note of the next pattern, 3 every note of pattern TuneNo, 4 the note after the current one
// (note 1 of the next pattern after the last), 5 the note before it (the previous pattern's last
// note before note 1); any other number reaches none.
enum class DuplicateResult {
  Copied,              // done (perhaps onto nothing): the track is to be repainted and sent
  Nothing,             // a single file, no current note, or no such pattern: nothing changed
  TuneNumberNotValid,  // ToNo 3 with TuneNo outside 1..TuneCount: nothing changed
};

// Copies from a copy of the current pattern's current note (block of a bar cycle, step of a
// step cycle), taken before anything changes. Every target's stamp goes up by one after the
// copy; for a whole pattern the fields are set on all its notes first, then the stamps raised.
// Nothing is sorted and nothing unused is removed.
DuplicateResult Block_Duplicate(TrackType& track, int32_t FromNo, int32_t ToNo, int32_t TuneNo);

}  // namespace songloom
