// The program's folder, the private temporary folder and whole-file reading and writing.
//
// Paths use "/". A document is never written over its old file: it goes to a temporary file in
// the target's own folder, which is then renamed into place, so a failed write loses nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/outcome.h"

// Folder of the running program file, without a trailing "/".
std::string ProgramFolder();
// Name of the running program file without its extension ("songloom").
std::string ProgramName();

// A folder for temporary files that only this user can enter (mode 0700), made under $TMPDIR
// or /tmp when missing. Empty when no such folder can be had (another user owns the name, or
// the base folder is not writable). No trailing "/".
std::string PrivateTempFolder();

bool IsFolder(const std::string& path);
// An ordinary file, not a folder, device or link to one.
bool IsRegularFile(const std::string& path);

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// What happens to a file already at the target when a new one takes its place.
enum class OldFile {
  Discard,  // replaced outright
  ToTrash,  // a copy goes to the user's Trash first, where one can be had
};

// Writes bytes to a new, exclusively created file beside path, flushes it, optionally keeps
// the old file in the Trash, and renames the new file onto path (atomic: same folder). A file
// already at path keeps its permissions. On any failure path is untouched and nothing is left
// behind.
Outcome WriteFileReplacing(const std::string& path, std::string_view bytes,
                           OldFile old_file = OldFile::Discard);
