// Folder and path routines of the batch programs: splitting paths and making folders.
//
// Paths use "/" as the separator; none of the routines touches letter case. The root folder
// "/" plays the part of a drive: it is the folder of a path directly beneath it.
#pragma once

#include <string>

namespace platform {

// The path without its last "/"-separated part: "/a/b.ini" gives "/a", "/a/b/" gives "/a/b",
// "/a" gives "/". A path without any "/" gives the empty text.
std::string FolderOfPath(const std::string& path);

// The file name without folders and without its last extension: everything from the last "."
// of the whole path on is dropped first, then the last "/"-separated part is taken. A path
// without "." gives its whole last part.
std::string FileTitle(const std::string& path);

// Makes sure the folder exists, creating it and any missing parents. True when an entry of
// that name exists (a folder, or even a file) or was made; false on any failure, and for a
// path whose missing top part has no "/" in front of it (a relative path that leads nowhere).
bool MakeFolderPath(const std::string& path);

}  // namespace platform
