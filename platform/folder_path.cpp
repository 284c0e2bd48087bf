// Path splitting and folder making on POSIX.
#include "platform/folder_path.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

namespace {

bool EntryExists(const std::string& path) {
  struct stat info;
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
  const std::size_t last = path.rfind('/');
  if (last == std::string::npos) return {};
  return last == 0 ? "/" : path.substr(0, last);
}

std::string FileTitle(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
  const std::size_t last = stem.rfind('/');
  return last == std::string::npos ? stem : stem.substr(last + 1);
}

bool MakeFolderPath(const std::string& path) {
  if (EntryExists(path)) return true;
  const std::string parent = FolderOfPath(path);
  // Each step drops a part, so the walk up ends at "/" or at a text without "/".
  if (parent.size() >= path.size()) return false;
  if (!EntryExists(parent)) {
    if (parent.find('/') == std::string::npos) return false;
    if (!MakeFolderPath(parent)) return false;
  }
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  // Another process may have made it meanwhile.
  struct stat info;
  return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform
