// Program folder, private temporary folder and safe whole-file writes on POSIX.
#include "platform/files.h"

#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path ProgramFile() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() / "program" : exe;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string ProgramFolder() {
  return ProgramFile().parent_path().string();
}

std::string ProgramName() {
  return ProgramFile().stem().string();
}

std::string PrivateTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string folder = (base && *base && IsFolder(base)) ? base : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += "/songloom-suite-" + std::to_string(::getuid());

  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // The name may already be taken: accept it only as our own folder, closed to others.
  struct stat info;
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    return {};
  }
  if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  if (!IsRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

Outcome WriteFileReplacing(const std::string& path, std::string_view bytes, OldFile old_file) {
  auto failure = [&](const std::string& what) {
    return Outcome::Failure(what + " " + path + ": " + std::strerror(errno));
  };
  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());  // created exclusively, mode 0600
  if (fd < 0) return failure("Cannot create a file beside");

  struct stat old;
  const bool old_exists = ::stat(path.c_str(), &old) == 0;
  const mode_t mode = old_exists ? (old.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Outcome result = failure("Cannot write");
    ::unlink(name.data());
    return result;
  }
  if (old_exists && old_file == OldFile::ToTrash) {
    const Outcome trashed = CopyToTrash(path);
    if (!trashed.Ok) {
      ::unlink(name.data());
      return trashed;
    }
  }
  if (::rename(name.data(), path.c_str()) != 0) {
    Outcome result = failure("Cannot replace");
    ::unlink(name.data());
    return result;
  }
  return Outcome::Success();
}
