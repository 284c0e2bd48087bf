// kidstool's tune subcommands.
#pragma once

#include "tests/tools/kidstool/kidstool_args.h"

// kidstool tune-dump FILE [--level L]: the tune's fields and one line per step.
int TuneDump(const KidsArgs& args);
// kidstool tune-demo OUT.QvTun [--outside] [--bin DIR]: a tune of three beats, rendered and
// saved with its beats and cycle inside, or outside with --outside.
int TuneDemo(const KidsArgs& args);
