// Registry entries of local server classes in the user's INI file.
#include "platform/localserver/server_registry.h"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/ini_file.h"

namespace platform::localserver {

namespace {

constexpr const char* kNameKey = "ClassName";
constexpr const char* kServerKey = "Server";

std::string ConfigFolder() {
  // A relative path in XDG_CONFIG_HOME counts as unset, so the registry never depends on the
  // folder the program was started in.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return config;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "") + "/.config";
}

std::string RegistryFolder() {
  return ConfigFolder() + "/songloom-suite";
}

// The registry's folders, made for this user only when missing.
bool MakeRegistryFolder() {
  // mkdir makes one level at a time, so the config folder comes before the registry's own. Both
  // results are ignored because mkdir also fails for a folder that is already there; the IsFolder
  // check at the end decides.
  const std::string config = ConfigFolder();
  ::mkdir(config.c_str(), 0700);
  ::mkdir(RegistryFolder().c_str(), 0700);
  return IsFolder(RegistryFolder());
}

}  // namespace

std::string ServerRegistryPath() {
  return RegistryFolder() + "/servers.ini";
}

bool RegisterServerClass(const std::string& class_id, const std::string& class_name,
                         const std::string& program_path) {
  if (!MakeRegistryFolder()) return false;
  WriteIniFile(class_id, kNameKey, class_name, ServerRegistryPath());
  WriteIniFile(class_id, kServerKey, program_path, ServerRegistryPath());
  // Reading the path back is how a failed write shows. Only the program path is compared, not the
  // class name.
  return RegisteredServerPath(class_id) == program_path;
}

void UnregisterServerClass(const std::string& class_id) {
  // A class with no path is left alone, so unregistering twice writes nothing the second time.
  if (RegisteredServerPath(class_id).empty()) return;
  WriteIniFile(class_id, kNameKey, "", ServerRegistryPath());
  WriteIniFile(class_id, kServerKey, "", ServerRegistryPath());
}

std::string RegisteredServerPath(const std::string& class_id) {
  return ReadIniFile(class_id, kServerKey, "", ServerRegistryPath());
}

}  // namespace platform::localserver
