// How long and in which colour the pattern grid draws a block.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"
#include "platform/picture_canvas.h"

namespace songloom {

struct BlockLook {
  BgrColor Colour = 0;  // the block's cache entry's colour; black on the default wave
  int32_t Ticks = 1;    // at least 1
};

// The source's duration, shortened or lengthened by the pitch shift, in the song's ticks at its
// tempo, rounded; black and 0 for the default wave or a source outside the cache, the entry's
// colour and 0 for a wave of sample rate 0; a length of 0 becomes 1.
BlockLook BlockLength(const NoteType& Block, const SongType& song = Song);

}  // namespace songloom
