// The composer shell's process-wide state: folders, the current song's file names and the
// guide option. Start-up sets them; the file commands and the exit keep them up to date.
#pragma once

#include <string>

namespace songloom {

extern std::string WorkFolder;      // the program folder + "/Work/"
extern std::string LastWaveDir;     // where a new start-up song is named
extern std::string LastOtherDir;    // carried from start-up to exit
extern std::string LastSampleDir;   // start folder of the collection window's file dialogs
extern std::string SongFilePath;    // full path of the current song file
extern std::string SongFileName;    // its name after the last "/"
extern std::string OutputWaveName;  // the file last used to save the mixed song as a wave
extern bool UserGuideOn;            // guide notes are shown

}  // namespace songloom
