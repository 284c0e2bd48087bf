// A song for file tests: tracks of all three kinds, effect sets holding every kind of effect,
// and a cache of two source waves.
#pragma once

#include <cstdint>
#include <vector>

#include "composer/engine/song.h"
#include "wave_core/long_lst.h"

using namespace songloom;

SongType MakeRichSong();

// The numbers of a list, for comparing two lists with one message naming where they differ.
std::vector<int32_t> ValuesOf(const LongLst& list);
