// The composer shell's process-wide state.
#include "composer/shell/shell_globals.h"

namespace songloom {

std::string WorkFolder;
std::string LastWaveDir;
std::string LastOtherDir;
std::string LastSampleDir;
std::string SongFilePath;
std::string SongFileName;
std::string OutputWaveName;
bool UserGuideOn = true;

}  // namespace songloom
