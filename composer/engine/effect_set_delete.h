// Removing effect sets from the open song and renumbering the references to them.
#pragma once

#include <cstdint>

namespace songloom {

// Removes the first of the song's sets that no pattern, block or step uses, if any; one set
// per call. On the way it clears the set references that a track's kind does not use: a step
// cycle's blocks, a bar cycle's steps, a single file's steps and blocks after block 1.
void EffectSet_DeleteOneUnused();

// Removes set set_no (1..EffectSetCount; any other number does nothing): later sets move down
// one place, references to it become 0 and references to later sets go down by one, in the
// song and in the copy buffers. Marks the song changed.
void EffectSet_Delete(int32_t set_no);

}  // namespace songloom
