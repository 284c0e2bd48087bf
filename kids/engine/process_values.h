// The children's composer's process-wide values: its folders, the song format and the start-up
// settings. Set once by the start-up road, read everywhere.
#pragma once

#include <cstdint>
#include <string>

#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

extern std::string AppPath;      // the program's folder, no trailing "/"
extern std::string AppName;      // the program file's name ("totloom"): settings and help
extern std::string TempFolder;   // the private temporary folder, or AppPath when it is unusable
extern std::string KidsFolder;   // AppPath + "/Kids/"
extern std::string BeatsFolder;  // KidsFolder + "Beats/", the beat library
extern std::string TunesFolder;  // KidsFolder + "Tunes/", the tune library
extern std::string StarsFolder;  // KidsFolder + "Stars/", old star tunes and stock pictures
extern std::string SongsFolder;  // KidsFolder + "Songs/", the song library

// The song format, fixed: no setting or window changes it.
extern int32_t SongBits;        // 16
extern int32_t SongChannels;    // 2
extern int32_t SongSampleRate;  // 44100

extern bool EmbedSongBeats;     // beats and rendered waves ride inside song and tune files
extern bool AllowEditOriginal;  // original tunes may be overwritten

// The song format as the wave core takes it.
WaveFormat SongFormat();

}  // namespace totloom
