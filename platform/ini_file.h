// Settings in INI files, with the Windows profile rules the programs rely on.
//
// Section and key names compare without regard to case or to blanks around them; the first
// matching section and key count. A missing file, section or key reads as the caller's
// default. A write creates the file, section and key as needed, replaces an existing value and
// keeps every other line as it was; a write that fails is ignored. Nothing is cached: every
// call opens, reads or writes and closes the file (IniFileContents reads it once for many keys).
#pragma once

#include <string>
#include <unordered_map>

namespace platform {

// An INI file read once, for a reader of many keys: every Read answers as ReadIniFile would
// have at the moment the file was read (the first section of a name and its first key of a
// name count), without reading and splitting the file again.
class IniFileContents {
 public:
  explicit IniFileContents(const std::string& ini_path);

  // The section is used as given, even when empty.
  std::string Read(const std::string& section, const std::string& key,
                   const std::string& default_value) const;

 private:
  using Keys = std::unordered_map<std::string, std::string>;  // key in small letters -> value
  std::unordered_map<std::string, Keys> sections_;            // section in small letters
};

// The program's own settings file: the program's folder, "/", the program name, ".ini".
std::string AppIniPath();

// An empty section reads "General", an empty key "END". The value is returned whole.
std::string ReadAppIni(const std::string& section, const std::string& key,
                       const std::string& default_value);
// An empty section writes into "General".
void WriteAppIni(const std::string& section, const std::string& key, const std::string& value);

// The section is used as given, even when empty. The value is returned whole.
std::string ReadIniFile(const std::string& section, const std::string& key,
                        const std::string& default_value, const std::string& ini_path);
// An empty section writes into "General"; an empty key removes the whole section. A value is one
// line: it ends at its first line break.
void WriteIniFile(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& ini_path);

}  // namespace platform
