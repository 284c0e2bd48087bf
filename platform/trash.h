// The user's Trash (the freedesktop.org home trash), where the composer keeps replaced files.
#pragma once

#include <string>

#include "platform/outcome.h"

namespace platform {

// Puts a copy of the file into the Trash, with the record that lets a file manager restore it
// to its place. The copy keeps the file's name, made unique with a number, and shortened where
// the record's name would pass the file system's limit; the record holds the whole path. Where no
// Trash can be had (no home folder), nothing is copied and the result is still Ok: the file simply
// is not kept.
Outcome CopyToTrash(const std::string& path);

// The Trash folder in use: $XDG_DATA_HOME/Trash, or ~/.local/share/Trash; empty when neither
// can be named.
std::string TrashFolder();

}  // namespace platform
