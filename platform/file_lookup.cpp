// File times and case-insensitive names.
#include "platform/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

// Asks the file system on each call and reports failure by the return value alone: false for a
// time, an empty string for a name.
bool FileModifiedTime(const std::string& path, std::tm& local) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return localtime_r(&info.st_mtime, &local) != nullptr;
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos ||
      name == "." || name == "..") {
    return "";
  }
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  // The exact name wins over entries that differ only in case, and spares reading the folder.
  if (IsRegularFile(base + name)) return base + name;
  // An empty folder means the current one; the result is then the bare entry name.
  DIR* dir = ::opendir(base.empty() ? "." : base.c_str());
  if (dir == nullptr) return "";
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (EqualNoCase(entry->d_name, name) && IsRegularFile(base + entry->d_name)) {
      found = base + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace platform
