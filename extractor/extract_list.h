// The extractor's work: the list of Ogg files to decode and where each wave file goes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/numbered_array.h"

namespace decantor {

using namespace platform;

// One unit of work. Paths use "/"; TargetFolder has no trailing "/".
struct ExtractEntry {
  std::string SrcFileName;   // full path of the Ogg source file
  std::string DestFile;      // TargetFolder, "/", DesFileTitle
  std::string DesFileTitle;  // output file name
  std::string TargetFolder;  // output folder

  bool operator==(const ExtractEntry&) const = default;
};

struct ExtractWork {
  NumberedArray<ExtractEntry> ExtractList;  // entries 1..ExtractCount; element 0 is a spare
  int32_t ExtractCount = 0;
};

// The work a command line asks for: "filelistini=<list file>" (the last one given wins; other
// keys and words without "=" are ignored; blanks always separate, quotes do not protect them,
// and a value wrapped in double quotes loses them). An empty command line reads the default
// list, the program's folder, "/", the program's name, ".ini", when it exists.
ExtractWork ParseCommandLine(const std::string& command_line);

// The entries of a file-list INI file: sections "File1", "File2", ... up to the first without
// "SrcFileName", each with "SrcFileName" and the optional "TargetFolder" and "DesFileTitle".
// Source paths and target folders are relative to the list's own folder; "\" in them counts as
// "/". A relative list path is taken from the current folder. No list file, no work.
ExtractWork ReadFileList(const std::string& ini_path);

// Whether a title names a file inside its entry's target folder: not empty, no "/", "\" or
// NUL (the system ends a name there), and not "." or "..". A list's author chooses the folder,
// but a title must not leave it.
bool IsPlainFileTitle(const std::string& title);

}  // namespace decantor
