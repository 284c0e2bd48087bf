// The work lists of the batch programs: the key=value words of their command lines and the
// numbered "File" sections of their list files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ini_file.h"

namespace platform {

struct CommandLineKey {
  std::string Key;    // in small letters
  std::string Value;  // as given, without a pair of enclosing double quotes
};

// The words of the command line that hold "=": blanks always separate (double quotes do not
// protect them), the key is the text before the first "=", the value everything after it. A
// value longer than two characters that begins and ends with a double quote loses both.
std::vector<CommandLineKey> CommandLineKeys(const std::string& command_line);

// A path written on another system: "\" separates folders as "/" does.
std::string SlashPath(std::string path);

// A folder value of a list: "\" separates as "/", and one trailing separator is dropped ("/"
// alone gives the empty text).
std::string ListFolderValue(const std::string& value);

// The list file's absolute path (a relative one is taken from the current folder), or the empty
// text when no such file exists.
std::string ListFilePath(const std::string& path);

// For k = 1, 2, ...: reads `key` of section "File" + k and hands the section and the value to
// `entry`, up to the first section whose key is missing (or "*"): sections must be numbered
// without gaps.
void ForEachListSection(
    const IniFileContents& list, const std::string& key,
    const std::function<void(const std::string& section, const std::string& value)>& entry);

}  // namespace platform
