// The batch programs' command-line keys and list sections.
#include "platform/work_list.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

// Turns the text inputs of a batch run into usable values. CommandLineKeys splits a command line
// into pairs, the path functions bring backslashes to forward slashes before doing anything else,
// and ForEachListSection walks the numbered sections of a list. The functions share no state.
std::vector<CommandLineKey> CommandLineKeys(const std::string& command_line) {
  std::vector<CommandLineKey> keys;
  std::istringstream words(command_line);
  std::string word;
  while (words >> word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) continue;
    std::string value = word.substr(equals + 1);
    // A value of just two quotes stays as it is, while "a" in quotes becomes a.
    if (value.size() > 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    keys.push_back({.Key = LowerCase(word.substr(0, equals)), .Value = std::move(value)});
  }
  return keys;
}

std::string SlashPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string ListFolderValue(const std::string& value) {
  std::string folder = SlashPath(value);
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string ListFilePath(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(SlashPath(path), error).string();
  return error || !IsRegularFile(absolute) ? std::string() : absolute;
}

void ForEachListSection(
    const IniFileContents& list, const std::string& key,
    const std::function<void(const std::string& section, const std::string& value)>& entry) {
  for (int k = 1;; ++k) {
    const std::string section = "File" + std::to_string(k);
    // The default doubles as the end mark, so a value read as empty still goes to entry and the
    // walk continues.
    const std::string value = list.Read(section, key, "*");
    if (value == "*") return;
    entry(section, value);
  }
}

}  // namespace platform
