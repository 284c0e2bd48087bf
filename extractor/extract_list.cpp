// Reading the extractor's command line and its file-list INI file.
#include "extractor/extract_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace decantor {

using namespace platform;

namespace {

// Lists written on other systems separate folders with "\".
std::string SlashPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The title made from a source name: its last part, cut before its first ".", with ".wav".
std::string TitleFromSource(const std::string& source) {
  const std::size_t slash = source.rfind('/');
  std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  return name.substr(0, name.find('.')) + ".wav";
}

}  // namespace

ExtractWork ParseCommandLine(const std::string& command_line) {
  const std::string trimmed = Trim(command_line);
  if (trimmed.empty()) {
    const std::string default_list = ProgramFolder() + "/" + ProgramName() + ".ini";
    return IsRegularFile(default_list) ? ReadFileList(default_list) : ExtractWork{};
  }
  std::istringstream tokens(trimmed);
  std::string token;
  bool given = false;
  std::string list_path;
  while (tokens >> token) {
    const std::size_t equals = token.find('=');
    if (equals == std::string::npos) continue;
    if (Lower(token.substr(0, equals)) != "filelistini") continue;
    std::string value = token.substr(equals + 1);
    if (value.size() > 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    given = true;
    list_path = value;
  }
  return given ? ReadFileList(list_path) : ExtractWork{};
}

ExtractWork ReadFileList(const std::string& ini_path) {
  ExtractWork work;
  if (ini_path.empty()) return work;
  std::error_code error;
  const std::string list = std::filesystem::absolute(SlashPath(ini_path), error).string();
  if (error || !IsRegularFile(list)) return work;
  const std::string list_folder = FolderOfPath(list);
  // Read once: the list is asked three times per entry.
  const IniFileContents contents(list);

  for (int32_t k = 1;; ++k) {
    const std::string section = "File" + std::to_string(k);
    const std::string source = SlashPath(contents.Read(section, "SrcFileName", "*"));
    if (source == "*") break;
    ExtractEntry entry;
    entry.SrcFileName = list_folder + "/" + source;

    std::string target = SlashPath(contents.Read(section, "TargetFolder", ""));
    if (target == "/") target.clear();
    if (!target.empty() && target.back() == '/') target.pop_back();

    entry.DesFileTitle = contents.Read(section, "DesFileTitle", "");
    if (entry.DesFileTitle.empty()) entry.DesFileTitle = TitleFromSource(source);

    entry.TargetFolder =
        target.empty() ? FolderOfPath(entry.SrcFileName) : list_folder + "/" + target;
    entry.DestFile = entry.TargetFolder + "/" + entry.DesFileTitle;

    work.ExtractCount = k;
    work.ExtractList.RedimPreserve(k);
    work.ExtractList[k] = std::move(entry);
  }
  return work;
}

}  // namespace decantor
