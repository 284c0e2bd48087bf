// The children's composer's process-wide values.
#include "kids/engine/process_values.h"

namespace totloom {

// Gives the process-wide values their storage and starting contents: the folders stay empty until
// they are set, and SongFormat builds its result from the current format values at each call.
std::string AppPath;
std::string AppName = "totloom";
std::string TempFolder;
std::string KidsFolder;
std::string BeatsFolder;
std::string TunesFolder;
std::string StarsFolder;
std::string SongsFolder;

int32_t SongBits = 16;
int32_t SongChannels = 2;
int32_t SongSampleRate = 44100;

bool EmbedSongBeats = true;
bool AllowEditOriginal = false;

WaveFormat SongFormat() {
  return {.Bits = SongBits, .Channels = SongChannels, .SampleRate = SongSampleRate};
}

}  // namespace totloom
