// The composer's document blocks: plain lists scrambled with the built-in key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "wave_core/long_lst.h"

namespace songloom {

using namespace wavecore;

// Scrambles the plain list (content from position 1) and appends it as one block.
void WriteScrambledBlock(std::string& out, LongLst plain);

// Reads the block at offset, moves offset past it and gives the plain list; a block that does
// not unscramble gives an empty list (position 0 only). A count running past the end of the
// bytes raises "Input past end of file".
LongLst ReadScrambledBlock(std::string_view bytes, std::size_t& offset);

}  // namespace songloom
