// kidstool's subcommands on the start-up road, the player and the renderer.
#pragma once

#include "tests/tools/kidstool/kidstool_args.h"

// kidstool start DIR [--bin DIR]: the start-up road in DIR as "totloom", each view call and
// message on a line.
int Start(const KidsArgs& args);
// kidstool play IN.wav [--lead-in S] [--bin DIR]: plays the file to its end.
int Play(const KidsArgs& args);
// kidstool render --beat B.wav ... OUT.wav: a song built in code rendered and saved.
int Render(const KidsArgs& args);
