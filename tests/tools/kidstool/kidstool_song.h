// kidstool's subcommands on the start-up road, the player and the renderer.
#pragma once

#include <memory>

#include "kids/engine/pitch_shift.h"
#include "playback/sound_slot_library.h"
#include "tests/tools/kidstool/kidstool_args.h"

// The companion libraries of the program folder named by --bin, whose Kids folders then serve
// as the libraries; nothing without --bin.
struct Libraries {
  std::unique_ptr<playback::SoundSlotLibrary> Slots;
  std::unique_ptr<totloom::PitchLibrary> Pitch;
};
Libraries UseLibraries(const KidsArgs& args);

// kidstool start DIR [--bin DIR]: the start-up road in DIR as "totloom", each view call and
// message on a line.
int Start(const KidsArgs& args);
// kidstool play IN.wav [--lead-in S] [--bin DIR]: plays the file to its end.
int Play(const KidsArgs& args);
// kidstool render --beat B.wav ... OUT.wav: a song built in code rendered and saved;
// kidstool render SONG.QvSng OUT.wav [--bin DIR]: a song file rendered and saved.
int Render(const KidsArgs& args);
