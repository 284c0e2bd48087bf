// Listing a library folder.
#include "kids/ui/library_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace totloom {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::vector<std::string> ListLibraryFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  const std::string ending = Lower(extension);
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    const std::string name = entry->path().filename().string();
    const std::string lower = Lower(name);
    if (lower.size() > ending.size() && lower.ends_with(ending)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lower(a);
    const std::string lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

}  // namespace totloom
