// A song for file tests: tracks of all three kinds, effect sets holding every kind of effect,
// and a cache of two source waves.
#pragma once

#include "composer/engine/song.h"

using namespace songloom;

SongType MakeRichSong();
