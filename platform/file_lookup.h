// Looking files up: their modification time, and a name in a folder without regard to case.
#pragma once

#include <ctime>
#include <string>

namespace platform {

// The file's modification time in local time; false when the file cannot be examined.
bool FileModifiedTime(const std::string& path, std::tm& local);

// The path of the entry of folder whose name equals name ignoring letter case (ASCII), the
// exact name first; empty when there is none. A name holding "/" or NUL finds nothing, so a
// name read from a document never leads outside the folder.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace platform
