// The children's composer's settings file and INI files in general.
//
// The settings file is AppPath + "/" + AppName + ".ini". Values come back whole, however long
// (folders on Linux are often longer than the 99 characters a fixed buffer would keep). Writes
// never fail loudly: a failed write is ignored.
#pragma once

#include <string>

namespace totloom {

std::string SettingsPath();

// An empty section means "General", an empty key "END"; a missing key or file gives def.
std::string ReadSetting(const std::string& section, const std::string& key, const std::string& def);
// An empty section means "General"; the file and section are made when missing.
void WriteSetting(const std::string& section, const std::string& key, const std::string& value);

// The named INI file, section as given; a missing key or file gives def.
std::string ReadIniFile(const std::string& section, const std::string& key, const std::string& def,
                        const std::string& ini_path);
// An empty section means "General"; an empty key removes the whole section.
void WriteIniFile(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& ini_path);

}  // namespace totloom
