// Settings through the platform's INI reader and writer.
#include "kids/engine/settings.h"

#include "kids/engine/process_values.h"
#include "platform/ini_file.h"

namespace totloom {

// Builds the settings file's path and passes reads and writes to the platform's INI routines, one
// pair for that file and one for a path the caller gives. The path is put together on each call,
// so AppPath and AppName must hold their values before the first read or write.
std::string SettingsPath() {
  return AppPath + "/" + AppName + ".ini";
}

std::string ReadSetting(const std::string& section, const std::string& key,
                        const std::string& def) {
  // Only this reader fills in empty names itself; the other functions pass theirs on unchanged.
  return platform::ReadIniFile(section.empty() ? "General" : section, key.empty() ? "END" : key,
                               def, SettingsPath());
}

void WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  platform::WriteIniFile(section, key, value, SettingsPath());
}

std::string ReadIniFile(const std::string& section, const std::string& key, const std::string& def,
                        const std::string& ini_path) {
  return platform::ReadIniFile(section, key, def, ini_path);
}

void WriteIniFile(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& ini_path) {
  platform::WriteIniFile(section, key, value, ini_path);
}

}  // namespace totloom
