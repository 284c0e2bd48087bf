// Program folder, private temporary folder and replacing writes on POSIX.
#include "platform/files.h"

#include "platform/removal_on_signal.h"
#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path ProgramFile() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() / "program" : exe;
}

// The folder set in place of the running file's; set only while no other thread asks.
std::optional<std::string> program_folder_set;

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

bool WriteAllAt(int fd, uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<uint64_t>(written);
  }
  return true;
}

// The file a path finally names: symbolic links are followed, a link's relative target taken
// from the link's own folder, so saving through a link replaces the file it points to and keeps
// the link. A dangling link names the file it would point to. Nothing when the links go round
// in a circle (errno ELOOP) or a link cannot be read.
std::optional<std::string> LinkTarget(std::string path) {
  constexpr int kMostLinks = 40;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) {
      errno = error.value();
      return std::nullopt;
    }
    path =
        target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
  }
  errno = ELOOP;
  return std::nullopt;
}

// The ending that makes the name of a replacing write's new file from its target's name.
constexpr std::string_view kEnding = ".XXXXXX";

// The pattern of the new file's name beside target: the target's name with a random ending,
// the name shortened when the whole would not fit the file system's limit on a name.
std::string TempPattern(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::size_t leaf_start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t room = NAME_MAX - kEnding.size();
  const std::size_t leaf_length = std::min(target.size() - leaf_start, room);
  return target.substr(0, leaf_start + leaf_length) + std::string(kEnding);
}

// What is at a target that a replacing write may not take the place of, and the errno that
// says so to callers that read only errno.
struct NotReplaced {
  const char* Kind;  // "a folder", "a device", "a named pipe" or "a socket"
  int Error;
};

// A folder, a device, a named pipe or a socket at target; nothing for a regular file, a link
// (renaming onto a link replaces the link alone) and a missing file. Looked at without opening
// it, so a named pipe is never waited on and a device never touched.
std::optional<NotReplaced> KindNotReplaced(const std::string& target) {
  struct stat info;
  if (::lstat(target.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return NotReplaced{.Kind = "a folder", .Error = EISDIR};
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    return NotReplaced{.Kind = "a device", .Error = EINVAL};
  }
  if (S_ISFIFO(info.st_mode)) return NotReplaced{.Kind = "a named pipe", .Error = EINVAL};
  if (S_ISSOCK(info.st_mode)) return NotReplaced{.Kind = "a socket", .Error = EINVAL};
  return std::nullopt;
}

// A write past the process's file-size limit fails with an error like any other failed write,
// instead of ending the process.
void FailWritesPastTheSizeLimit() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

}  // namespace

std::string ProgramFolder() {
  return program_folder_set ? *program_folder_set : ProgramFile().parent_path().string();
}

void SetProgramFolder(std::optional<std::string> folder) {
  program_folder_set = std::move(folder);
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
  // Opened without waiting: a pipe put in the file's place would wait for a writer. Only a
  // regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    // Read into a buffer of the file's size; a file cut short meanwhile is read as it is now.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
  }
  ::close(fd);
  return ok;
}

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
  Abandon();
}

Outcome ReplacingFile::Failure(const std::string& what) {
  Outcome result = Outcome::Failure(what + " " + path_ + ": " + std::strerror(errno));
  Abandon();
  return result;
}

Outcome ReplacingFile::RefusedTarget() {
  const std::optional<NotReplaced> refused = KindNotReplaced(target_);
  if (!refused) return Outcome::Success();
  errno = refused->Error;
  return Outcome::Failure("Cannot write " + path_ + ": it is " + refused->Kind);
}

Outcome ReplacingFile::NotOpen() {
  errno = EBADF;
  return Failure("Cannot write");
}

std::string ReplacingFile::NewPath() const {
  return temp_.empty() ? std::string() : std::string(temp_.data());
}

Outcome ReplacingFile::Open() {
  Abandon();
  FailWritesPastTheSizeLimit();
  const std::optional<std::string> target = LinkTarget(path_);
  if (!target) return Failure("Cannot follow the link");
  target_ = *target;
  if (Outcome refused = RefusedTarget(); !refused) return refused;
  const std::string pattern = TempPattern(target_);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = MakeArmedFile(name.data(), removal_entry_);
  if (fd_ < 0) return Failure("Cannot create a file beside");
  temp_ = std::move(name);

  struct stat old;
  const mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd_, mode) != 0) return Failure("Cannot write");
  return Outcome::Success();
}

Outcome ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0) return NotOpen();
  if (!WriteAll(fd_, bytes)) return Failure("Cannot write");
  return Outcome::Success();
}

Outcome ReplacingFile::WriteAt(uint64_t offset, std::string_view bytes) {
  if (fd_ < 0) return NotOpen();
  if (!WriteAllAt(fd_, offset, bytes)) return Failure("Cannot write");
  return Outcome::Success();
}

Outcome ReplacingFile::Commit(OldFile old_file) {
  if (fd_ < 0) return NotOpen();
  bool ok = ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  if (!ok) return Failure("Cannot write");
  // Something else may have taken the target's name while the file was written.
  if (Outcome refused = RefusedTarget(); !refused) {
    Abandon();
    return refused;
  }
  if (old_file == OldFile::ToTrash && IsRegularFile(target_)) {
    const Outcome trashed = CopyToTrash(target_);
    if (!trashed.Ok) {
      Abandon();
      return trashed;
    }
  }
  if (::rename(temp_.data(), target_.c_str()) != 0) return Failure("Cannot replace");
  temp_.clear();
  DisarmRemovalOnSignal(std::exchange(removal_entry_, -1));
  return Outcome::Success();
}

void ReplacingFile::Abandon() {
  // Callers may still read errno for why the write failed.
  const int error = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.data());
  temp_.clear();
  DisarmRemovalOnSignal(std::exchange(removal_entry_, -1));
  errno = error;
}

bool FitsWithItsReplacingWrite(const std::string& file_name) {
  return file_name.size() + kEnding.size() <= NAME_MAX;
}

Outcome WriteFileReplacing(const std::string& path, std::string_view bytes, OldFile old_file) {
  ReplacingFile file(path);
  Outcome step = file.Open();
  if (step) step = file.Write(bytes);
  if (step) step = file.Commit(old_file);
  return step;
}

}  // namespace platform
