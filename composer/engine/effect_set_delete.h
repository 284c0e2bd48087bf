// Removing effect sets from the open song and renumbering the references to them.
#pragma once

#include <cstdint>

#include "wave_core/effect_set.h"

namespace songloom {

using namespace wavecore;

// The first of the song's sets that no pattern, block or step uses, 0 when every set is used.
// On the way it clears the set references that a track's kind does not use: a step cycle's
// blocks, a bar cycle's steps, a single file's steps and blocks after block 1.
int32_t EffectSet_FirstUnused();

// Removes the first of the song's sets that no pattern, block or step uses, if any (after
// EffectSet_FirstUnused); one set per call.
void EffectSet_DeleteOneUnused();

// Removes set set_no (1..EffectSetCount; any other number does nothing): later sets move down
// one place, references to it become 0 and references to later sets go down by one, in the
// song and in the copy buffers. Marks the song changed.
void EffectSet_Delete(int32_t set_no);

// Puts a set in at set_no (1..EffectSetCount + 1): later sets move up one place and references
// to set_no and later sets go up by one, in the song and in the copy buffers. It undoes the
// removal of a set that nothing used. Marks the song changed.
void EffectSet_Insert(int32_t set_no, EffectSetType set);

}  // namespace songloom
