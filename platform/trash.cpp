// Copies into the freedesktop.org home trash: files/ holds the copy, info/ its restore record.
#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Path text with every byte outside the unreserved set written as %XX, as trash records want.
std::string UriEscape(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// Claims a free name in info/ by creating its record exclusively; returns the name used.
bool ClaimName(const std::string& trash, const std::string& base, const std::string& record,
               std::string& name) {
  for (int n = 1; n < 10000; ++n) {
    name = n == 1 ? base : base + "." + std::to_string(n);
    const std::string info = trash + "/info/" + name + ".trashinfo";
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written =
        ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(fd);
    if (written) return true;
    ::unlink(info.c_str());
    return false;
  }
  return false;
}

}  // namespace

std::string TrashFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share/Trash";
  return {};
}

Outcome CopyToTrash(const std::string& path) {
  const std::string trash = TrashFolder();
  if (trash.empty()) return Outcome::Success();
  auto failure = [&] {
    return Outcome::Failure("Cannot keep the old file " + path + " in the Trash " + trash);
  };
  std::error_code error;
  fs::create_directories(trash + "/files", error);
  fs::create_directories(trash + "/info", error);
  if (!IsFolder(trash + "/files") || !IsFolder(trash + "/info")) return failure();

  const std::string absolute = fs::absolute(path, error).lexically_normal().string();
  const std::string record =
      "[Trash Info]\nPath=" + UriEscape(absolute) + "\nDeletionDate=" + Now() + "\n";
  std::string name;
  if (!ClaimName(trash, fs::path(path).filename().string(), record, name)) return failure();
  const std::string copy = trash + "/files/" + name;
  if (!fs::copy_file(path, copy, fs::copy_options::none, error)) {
    fs::remove(copy, error);
    fs::remove(trash + "/info/" + name + ".trashinfo", error);
    return failure();
  }
  return Outcome::Success();
}

}  // namespace platform
