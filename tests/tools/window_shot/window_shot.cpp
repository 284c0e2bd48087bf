// window_shot: a window started on the offscreen platform and grabbed to a PNG, to be looked at.
//
//   window_shot collection OUT.png           the collection window as a chooser, on a group
//                                            with a missing file
//   window_shot collection-display OUT.png   its waveform display after a 1 s sine is chosen
//   window_shot folder-chooser OUT.png       the folder chooser on a folder of wave files
//   window_shot remove-prompt OUT.png        the remove prompt
//   window_shot effects OUT.png              the effect-set editor on a new set with one effect
//                                            of each kind
//   window_shot totloom DIR OUT.png [--bin B] [--size WxH] [--song S [--play]]
//                                            the children's composer's start-up road with DIR
//                                            as its program folder, the main window at the
//                                            inner size (default 860 x 584), its pictures read
//                                            from B (default: the programs' folder), the song
//                                            file S opened; with --play Play All is pressed,
//                                            each status text printed as it changes and the
//                                            window grabbed while the play marker shows
//   window_shot totloom-about DIR OUT.png [--bin B]   its About box
//   window_shot totloom-box DIR OUT.png [--bin B]     a two-line message box
//   window_shot totloom-tunes DIR OUT.png [--bin B]   the tune chooser on the starter tunes
//   window_shot totloom-tuneedit DIR OUT.png [--bin B] [--tune FILE]
//                                                     the tune editor on the tune file's tune
//   window_shot totloom-beats DIR OUT.png [--bin B]   the beat chooser on the starter beats
//   window_shot totloom-songs-open|totloom-songs-save|totloom-title DIR OUT.png [--bin B]
//                                                     the song chooser or the title dialog
//   window_shot totloom-record DIR OUT.png [--bin B]     the recording dialog recording
//   window_shot totloom-audioedit DIR OUT.png [--bin B]  the audio editor with a selection
//   window_shot cycle SONG TRACK OUT.png     the music-cycle editor of that track of the song,
//                                            without settings, on a 1280 x 1024 screen
//   window_shot arrangement SONG OUT.png     the arrangement window on that song
//   window_shot spindrel-test OUT.png [KEY=VALUE...]
//                                            the decoder's test window from its window library,
//                                            on the work of that decoder command line
#include <cstdio>
#include <string>

#include "tests/tools/window_shot/window_shot.h"

namespace {

const struct {
  const char* Name;
  int (*Run)(const std::string& what, const ShotArgs& args);
} kShots[] = {
    {.Name = "collection", .Run = CollectionShot},
    {.Name = "collection-display", .Run = CollectionShot},
    {.Name = "folder-chooser", .Run = CollectionShot},
    {.Name = "remove-prompt", .Run = CollectionShot},
    {.Name = "totloom", .Run = TotloomShot},
    {.Name = "totloom-about", .Run = TotloomShot},
    {.Name = "totloom-box", .Run = TotloomShot},
    {.Name = "totloom-tunes", .Run = TotloomShot},
    {.Name = "totloom-tuneedit", .Run = TotloomShot},
    {.Name = "totloom-beats", .Run = TotloomShot},
    {.Name = "totloom-songs-open", .Run = TotloomShot},
    {.Name = "totloom-songs-save", .Run = TotloomShot},
    {.Name = "totloom-title", .Run = TotloomShot},
    {.Name = "totloom-audioedit", .Run = TotloomShot},
    {.Name = "totloom-record", .Run = TotloomShot},
    {.Name = "cycle", .Run = CycleShot},
    {.Name = "effects", .Run = EffectsShot},
    {.Name = "arrangement", .Run = ArrangementShot},
    {.Name = "spindrel-test", .Run = SpindrelShot},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    const std::string what = argv[1];
    const ShotArgs args(argv + 2, argv + argc);
    for (const auto& shot : kShots) {
      if (what == shot.Name) return shot.Run(what, args);
    }
  }
  std::fprintf(stderr, "usage: window_shot WINDOW ARGS... (see the source for the windows)\n");
  return 2;
}
