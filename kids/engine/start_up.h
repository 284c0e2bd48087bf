// The start-up road of the children's composer and the machine facts it records.
#pragma once

#include <string>

namespace totloom {

// The start-up road, for the program in program_folder named program_name ("totloom"): folders,
// machine facts in the settings, the support-file check, the library folders, the default beat,
// a new song, the colours, the main window and its tune library, the sound driver and the two
// settings. An error on the way stops the road and is shown; false then.
bool Main(const std::string& program_folder, const std::string& program_name);

// AppPath = the program's folder; TempFolder = the private temporary folder, or AppPath when
// it is unusable.
void GetTempFolder(const std::string& program_folder);
void WriteInstallInfo();
void WriteMemoryInfo();
// "DirectXInstalled": "DirectX-7-0" when the sound device opens, else "DirectX-0-0".
void CheckDirectXVersion();
// The first beat of the library must be there, else a message names its path.
void CheckSupportFiles();
// DefaultBeatWave = MakeSineWave().
void MakeDefaultBeat();
// The help pages of the program: AppPath + "/help/" + AppName + "/".
std::string HelpFolder();

}  // namespace totloom
