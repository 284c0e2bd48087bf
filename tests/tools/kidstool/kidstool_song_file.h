// kidstool's song file subcommands.
#pragma once

#include "tests/tools/kidstool/kidstool_args.h"

// kidstool song-demo OUT.QvSng --bin DIR: a song of a music track with a library beat and a
// beat of its own, a music track with an empty tune and an audio track, saved with beats
// outside (the library beat goes by name).
int SongDemo(const KidsArgs& args);
// kidstool song-dump FILE [--bin DIR]: the song's counts and texts, its beats with their stored
// flags, and per track its kind, painted cells, tune and steps.
int SongDump(const KidsArgs& args);
