// Deleting one block from a pattern of the current track.
#pragma once

#include <cstdint>

namespace songloom {

// Process-wide: the pattern of the current track and the block in it that TuneBlock_Delete
// removes. The music-cycle editor sets them before each call.
extern int32_t DeleteTuneNo;
extern int32_t DeleteBlockNo;

// Removes block DeleteBlockNo of pattern DeleteTuneNo; the blocks behind it move down a place
// and the pattern's current block stays within its blocks. The last block of a pattern is
// refused with a message; a pattern or block number that names none deletes nothing. The
// caller has the track rendered and sent again.
void TuneBlock_Delete();

}  // namespace songloom
