// The decisions of the composer's start-up, as plain routines: the support files, the memory
// check, the settings, the command line, the start-up song and the start-up tip.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system_facts.h"

namespace songloom {

using namespace platform;

// The settings key (section "Setting") of what start-up opens, written with its trailing blank.
inline constexpr char kStartUpKey[] = "StartUp ";

// What start-up opens: the sample song, a new song, the last file used, or the command line's.
enum StartUpModeCode : int32_t {
  StartUp_Sample = 0,
  StartUp_New = 1,
  StartUp_LastFile = 2,
  StartUp_CommandLine = 10,
};

// "Beats/Bass/Fennick Bass.wav" and then "Beats/Bass/AcidBass.wav" in the program folder: one
// message when either is missing.
void CheckSupportFiles();

// The message for too little memory or too high a load, if any; true (LowMemory) when the
// machine is too small for the sample song.
bool CheckPhysicalMemory(const MemoryFacts& memory);

// Reads the output format, the loop setting, the four folders ("Last Wave Dir" replaced by the
// program folder + "/Work" when blank, missing or a file) and the guide option. Gives the
// start-up setting (StartUpSetting).
int32_t ReadStartUpSettings();

// The stored start-up setting "StartUp ", rounded down: 0 (the sample song) when it is absent or
// outside 0 to 2. The options dialog shows it by the same rule, so it shows what start-up does.
int32_t StartUpSetting();

// The command line's argument: quotes removed; "WHO", "who", "Who" or "/?" shows the ownership
// notice and counts as none; a ".qvc" name gets "MP"; a name not ending in "QVCMP" or naming no
// file gives its message and mode 1; a valid one mode 10. The argument as it is to be opened.
std::string ReadCommandLine(const std::string& argument, int32_t& StartUpMode);

// The product, its owner, the address lines and the web address, in one message.
void ShowOwnershipNotice();

// The path start-up opens in the mode, the sample song's or the last file's message when that
// file is missing (mode then 1), and for mode 1 LastWaveDir + "/New.QvCmp".
std::string StartUpSongPath(int32_t& StartUpMode, const std::string& argument);

// One of the two tips by the fraction r from the shared generator: below 0.3 the status-bar
// tip, from 0.31 to 0.6 the tutorial tip, else none. The tip's text, empty for none.
std::string StartUpTipText(float r);

}  // namespace songloom
