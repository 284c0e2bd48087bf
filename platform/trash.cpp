// Copies into the freedesktop.org home trash: files/ holds the copy, info/ its restore record.
#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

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

constexpr std::string_view kRecordEnding = ".trashinfo";

// The entry's name for the nth try: the file's name, then with ".2", ".3"... after it. A name
// whose record would not fit the file system's limit on a name is shortened first: its stem is
// cut, at a whole character, and its extension kept, so the name still says what the file was.
std::string EntryName(const std::string& file_name, int n) {
  const std::string number = n == 1 ? std::string() : "." + std::to_string(n);
  const std::size_t room = NAME_MAX - kRecordEnding.size() - number.size();
  if (file_name.size() <= room) return file_name + number;
  const std::size_t dot = file_name.rfind('.');
  const bool short_extension = dot != std::string::npos && dot > 0 && file_name.size() - dot < 32;
  const std::string extension = short_extension ? file_name.substr(dot) : std::string();
  std::size_t cut = room - extension.size();
  // Back up over UTF-8 continuation bytes, so that no character is cut in two.
  while (cut > 0 && (static_cast<unsigned char>(file_name[cut]) & 0xC0) == 0x80) --cut;
  return file_name.substr(0, cut) + extension + number;
}

// Claims a free name by creating its record in info/ exclusively; a name that a file in files/
// already holds (one left without its record) is passed over too. Returns the name used.
bool ClaimName(const std::string& trash, const std::string& file_name, const std::string& record,
               std::string& name) {
  for (int n = 1; n < 10000; ++n) {
    name = EntryName(file_name, n);
    struct stat held;
    if (::lstat((trash + "/files/" + name).c_str(), &held) == 0) continue;
    const std::string info = trash + "/info/" + name + std::string(kRecordEnding);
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
    fs::remove(trash + "/info/" + name + std::string(kRecordEnding), error);
    return failure();
  }
  return Outcome::Success();
}

}  // namespace platform
