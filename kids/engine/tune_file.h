// Tune files (".QvTun", version 2 and the old INI form) and their cache files.
//
// A tune file holds the steps, the beat names of the steps that are on and one entry per first
// beat of a name; while EmbedSongBeats is set also the rendered cycle. While it is off the
// cycle goes to the cache file (the tune file's path + "Cache"), tied to the tune file by its
// modification time. A cycle is stored only while TuneWaveReady is set.
#pragma once

#include <cstdint>
#include <string>

#include "kids/engine/song_model.h"
#include "platform/outcome.h"

namespace totloom {

using namespace platform;

class TunOpnSavClass {
 public:
  // Writes LoadedTune at path (and its cache file while EmbedSongBeats is off), each through a
  // file beside its target renamed into place. A failure is returned for the caller to show;
  // the old tune file then stays.
  Outcome Save_Tune(const std::string& path);
  // Fills LoadedTune from the file at path, reading as much as the level asks (1 name,
  // creator and picture; 2 also the steps and beat names; 3 also the beats; 0 everything).
  // A missing file gives the default tune. True when the tune was read; failures are shown
  // and give false, the tune keeping what was read.
  bool Load_Tune(const std::string& path, int32_t level);

 private:
  Outcome WriteTuneFile(const KidsTuneType& tune, const std::string& path);
  bool ReadTuneV2(KidsTuneType& tune, const std::string& path, int32_t level);
};

}  // namespace totloom
