// The folder for temporary files and the free temporary file names in it.
#pragma once

#include <string>

namespace wavecore {

// Folder for temporary files, ending in "/". Set once at start-up by InitTempFolder.
extern std::string TempFolder;

// Sets TempFolder to the user's private temporary folder, or to the program's folder when that
// cannot be had.
void InitTempFolder();

// TempFolder + "Tmp" + the first usable number + "." + extension. A leftover file of that name
// is deleted and its name reused; a name that cannot be freed moves on to the next number.
// Creates no file.
std::string TempFileName(const std::string& extension);

}  // namespace wavecore
