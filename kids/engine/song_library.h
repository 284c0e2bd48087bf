// The song library: one file per song in SongsFolder, named after the song with ".QvSng". Song
// names are compared without regard to letter case everywhere, as the file system of the
// children's first home did, so a song is found whatever the case of its file's name.
#pragma once

#include <string>
#include <vector>

#include "platform/outcome.h"

namespace totloom {

using namespace platform;

// The song file's extension; a song's name is its file name with these 6 characters cut off.
inline constexpr char kSongExtension[] = ".QvSng";

// The file of the named song: the one already in SongsFolder under that name in any letter case,
// else SongsFolder + name + ".QvSng".
std::string SongFilePath(const std::string& name);
// True when SongsFolder holds the named song's file in any letter case.
bool SongFileExists(const std::string& name);
// True when the named song's file, and the new file a save writes beside it, fit the file
// system's limit on a name; otherwise false, after telling the child "This song title is too
// long." over "Please type a shorter name.".
bool SongNameFits(const std::string& name);
// The names of the song files in SongsFolder (files whose names end in ".QvSng", letter case not
// counted), in alphabetical order without regard to case.
std::vector<std::string> ListSongNames();
// Copies the song's file to a new song's file; the reason on failure (also when something is
// already in the new file's place).
Outcome CopySongFile(const std::string& name, const std::string& new_name);
// Renames the song's file; the reason on failure (also when something is in the new place).
Outcome RenameSongFile(const std::string& name, const std::string& new_name);

}  // namespace totloom
