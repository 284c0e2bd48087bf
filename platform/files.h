// The program's folder, the private temporary folder, whole-file reading and replacing writes.
//
// Paths use "/". A document is never written over its old file: it goes to a temporary file in
// the target's own folder, which is then renamed into place, so a failed write loses nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace platform {

// Folder of the running program file, without a trailing "/", or the folder set below.
std::string ProgramFolder();
// Puts the program's folder elsewhere (tests: everything a program keeps beside itself then goes
// to a folder of the test's own); std::nullopt returns to the running file's folder.
void SetProgramFolder(std::optional<std::string> folder);
// Name of the running program file without its extension ("songloom").
std::string ProgramName();

// A folder for temporary files that only this user can enter (mode 0700), made under $TMPDIR
// or /tmp when missing. Empty when no such folder can be had (another user owns the name, or
// the base folder is not writable). No trailing "/".
std::string PrivateTempFolder();

bool IsFolder(const std::string& path);
// An ordinary file, not a folder, device or link to one.
bool IsRegularFile(const std::string& path);

// The whole file; false when it cannot be read or is not a regular file (a pipe is refused at
// once, never waited on).
bool ReadWholeFile(const std::string& path, std::string& bytes);

// What happens to a file already at the target when a new one takes its place.
enum class OldFile {
  Discard,  // replaced outright
  ToTrash,  // a copy goes to the user's Trash first, where one can be had
};

// A file written in pieces to a new, exclusively created file beside its target and renamed
// onto the target only when complete (atomic: same folder). Until Commit the target is
// untouched; a writer that fails or is dropped before Commit removes its file, so nothing is
// left behind. The new file gets the permissions of a file already at the target (0644 for a
// new one). A path that is a symbolic link (also a dangling one) has the file the link points
// to replaced, and the link stays. What is not a regular file (a folder, a device, a named pipe,
// a socket) is never replaced: Open refuses it before anything is written, and Commit if one has
// taken the target's name meanwhile, saying what it is; it is looked at, never opened, so a named
// pipe does not hold the write up. A write past the process's file-size limit fails like any
// other. A program ended by SIGTERM, SIGINT or SIGHUP while the new file is open removes it as
// it ends (removal_on_signal.h). Not copyable; one thread.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path);
  ~ReplacingFile();  // abandons a file not committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the new file beside the target.
  Outcome Open();
  // Appends bytes to what was written so far.
  Outcome Write(std::string_view bytes);
  // Overwrites bytes already written, from offset (a size field known only at the end).
  Outcome WriteAt(uint64_t offset, std::string_view bytes);
  // Flushes the new file to the disk, keeps the old file in the Trash when asked and one can be
  // had, and renames the new file onto the target. On failure the target stays as it was.
  Outcome Commit(OldFile old_file = OldFile::Discard);
  // Closes and removes the new file; the target stays as it was. Nothing after a commit.
  void Abandon();
  // The new file's path while it is open (empty otherwise), for a writer that can only be given
  // a path; what it writes there is committed or abandoned like the rest.
  std::string NewPath() const;

 private:
  Outcome Failure(const std::string& what);
  Outcome NotOpen();  // a write or commit without an open file
  // Success, or why the target may not be replaced, with errno set (EISDIR for a folder).
  Outcome RefusedTarget();

  std::string path_;
  std::string target_;      // the file that path_ finally names, links followed
  std::vector<char> temp_;  // the new file's name, NUL-terminated; empty when none is open
  int fd_ = -1;
  int removal_entry_ = -1;  // the new file's entry in the table of files an ending removes
};

// True when a file of this name (no folder), and the new file that a ReplacingFile writes
// beside it under the same name with an ending, both fit the file system's limit on a name
// (NAME_MAX bytes).
bool FitsWithItsReplacingWrite(const std::string& file_name);

// The whole file at once through ReplacingFile: written beside path, flushed, the old file kept
// in the Trash when asked, renamed onto path. On any failure path is untouched and nothing is
// left behind.
Outcome WriteFileReplacing(const std::string& path, std::string_view bytes,
                           OldFile old_file = OldFile::Discard);

}  // namespace platform
