// kidstool's companion-library subcommands: each runs one library the children's composer
// loads by name, in the order the program calls it.
#pragma once

#include "tests/tools/kidstool/kidstool_args.h"

// kidstool wma IN.wav OUT.wma [--title T --creator C] [--bin DIR]: the wave written as the song
// export writes it, through libsoundhatch7.so; 0 when the file is there.
int Wma(const KidsArgs& args);
// kidstool record SECONDS L.raw R.raw [--bin DIR]: a recording through libsoundhatch3.so in the
// recording window's order, each channel to its file; a library result that ends it is printed
// and gives status 1.
int Record(const KidsArgs& args);
// kidstool mail SUBJECT BODY FILE [--bin DIR]: the mail handed to libsoundhatch0.so as the
// e-mail command hands it; the library's result is printed, 0 when it is 1.
int Mail(const KidsArgs& args);
