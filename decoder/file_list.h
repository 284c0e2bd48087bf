// The decoder's work: the instrument files of its command line or of a file-list INI file, each
// with the folder and name prefix of its wave files and the password of its instrument lists.
#pragma once

#include <cstdint>
#include <string>

#include "platform/numbered_array.h"

namespace spindrel {

using namespace platform;

// One unit of work: one instrument file. Paths use "/".
struct FileListEntry {
  std::string InstrumentFile;  // full path of the instrument file
  std::string TargetFolder;    // folder of the wave files, without a trailing "/"
  std::string Password;        // the password of the file's instrument lists
  std::string PrefixName;      // put in front of every wave file name of the entry

  bool operator==(const FileListEntry&) const = default;
};

// The values of the command line's keys, each empty when not given; a list file given makes
// them ineffective for the work.
struct CommandLineValues {
  std::string InstrumentFile;
  std::string TargetFolder;
  std::string Password;

  bool operator==(const CommandLineValues&) const = default;
};

struct DecodeWork {
  NumberedArray<FileListEntry> FileList = NumberedArray<FileListEntry>(0);  // 1..FileCount
  int32_t FileCount = 0;
  CommandLineValues Given;
};

// The work of a command line of key=value words (keys in any letter case): "filelistini" reads
// that list and makes every other key ineffective; otherwise "instrumentfile", "targetfolder"
// (one trailing separator dropped) and "password" make one entry whose prefix is the instrument
// file's title. An empty command line reads the default list, the program's settings file, when
// it exists.
DecodeWork ParseCommandLine(const std::string& command_line);

// Appends the entries of a list file: sections "File1", "File2", ... up to the first without
// "InstrumentFile", each file and target folder relative to the list's folder ("\" counts as
// "/"), "Password" defaulting to the default password, "PrefixName" ("*": the file's title).
void ReadFileList(const std::string& ini_path, DecodeWork& work);

}  // namespace spindrel
