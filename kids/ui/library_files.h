// The files of a library folder, as a file list control shows them: names ending in one
// extension (letter case not counting), in alphabetical order ignoring case.
#pragma once

#include <string>
#include <vector>

namespace totloom {

// The names (without the folder) of the ordinary files of the folder whose names end in the
// extension (".QvTun"), ignoring case; none for a missing folder.
std::vector<std::string> ListLibraryFiles(const std::string& folder, const std::string& extension);

}  // namespace totloom
