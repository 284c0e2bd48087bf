// Program folder, private temporary folder and replacing writes.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform;

namespace {

TEST(Files, ProgramFolderAndNameComeFromTheRunningFileOrTheFolderSetInstead) {
  // The tests' main has set each test's program folder into the test's own folder.
  const std::string set = ProgramFolder();
  SetProgramFolder(std::nullopt);
  EXPECT_EQ(ProgramName(), "platform_tests");
  EXPECT_TRUE(IsRegularFile(ProgramFolder() + "/platform_tests"));
  EXPECT_NE(ProgramFolder(), set);
  SetProgramFolder(set);
  EXPECT_EQ(ProgramFolder(), set);
  EXPECT_EQ(ProgramName(), "platform_tests");
}

TEST(Files, PrivateTempFolderIsClosedToOthers) {
  ScopedTempDir base;
  ::setenv("TMPDIR", base.Path().c_str(), 1);
  const std::string folder = PrivateTempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.rfind(base.Path(), 0), 0u);
  struct stat info;
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // An opened-up folder is closed again; a file in its place is refused.
  ::chmod(folder.c_str(), 0777);
  EXPECT_EQ(PrivateTempFolder(), folder);
  ::stat(folder.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::filesystem::remove(folder);
  WriteTextFile(folder, "not a folder");
  EXPECT_EQ(PrivateTempFolder(), "");
  ::unsetenv("TMPDIR");
}

TEST(Files, WriteFileReplacingPutsTheNewFileInPlace) {
  ScopedTempDir dir;
  const std::string path = dir.File("song.QvCmp");
  WriteTextFile(path, "old");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileReplacing(path, "new"));
  EXPECT_EQ(ReadTextFile(path), "new");
  struct stat info;
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Nothing but the document is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Files, FailedWriteLeavesNothingBehind) {
  ScopedTempDir dir;
  EXPECT_FALSE(WriteFileReplacing(dir.File("missing/song.QvCmp"), "x"));
  // A folder in the target's place cannot be replaced; the folder stays.
  std::filesystem::create_directory(dir.File("taken"));
  EXPECT_FALSE(WriteFileReplacing(dir.File("taken"), "x"));
  EXPECT_TRUE(IsFolder(dir.File("taken")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// The names in a folder.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplacingFile, CommitPutsThePiecesAndPatchesInPlace) {
  ScopedTempDir dir;
  const std::string path = dir.File("take.wav");
  WriteTextFile(path, "an old file that is longer than the new one");
  ::chmod(path.c_str(), 0604);
  ReplacingFile file(path);
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(file.Write("head...."));
  ASSERT_TRUE(file.Write("body"));
  ASSERT_TRUE(file.Write(""));
  // Until the commit the old file is what the target holds.
  EXPECT_EQ(ReadTextFile(path), "an old file that is longer than the new one");
  EXPECT_EQ(FolderNames(dir.Path()).size(), 2u);
  ASSERT_TRUE(file.WriteAt(4, "1234"));
  ASSERT_TRUE(file.Write("tail"));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadTextFile(path), "head1234bodytail");
  struct stat info;
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0604u);
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"take.wav"});
  // Once committed, abandoning or dropping the writer leaves the file alone.
  file.Abandon();
  EXPECT_EQ(ReadTextFile(path), "head1234bodytail");
}

TEST(ReplacingFile, AbandonedOrDroppedWritesLeaveTheOldFileAndNothingElse) {
  ScopedTempDir dir;
  const std::string path = dir.File("take.wav");
  WriteTextFile(path, "old");
  {
    ReplacingFile file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("half a file"));
    file.Abandon();
    EXPECT_FALSE(file.Write("more"));
    EXPECT_FALSE(file.Commit());
  }
  {
    ReplacingFile dropped(path);
    ASSERT_TRUE(dropped.Open());
    ASSERT_TRUE(dropped.Write("half a file"));
  }
  ReplacingFile never_opened(dir.File("new.wav"));
  EXPECT_FALSE(never_opened.Write("x"));
  EXPECT_FALSE(never_opened.Commit());
  EXPECT_EQ(ReadTextFile(path), "old");
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"take.wav"});
}

// A child process that writes half of a new file over `path` (SIGHUP ignored first when asked),
// tells the parent through `ready` and waits for a byte on `go`; then it commits and ends.
pid_t HalfWritingChild(const std::string& path, bool ignore_hangup, int ready, int go) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (ignore_hangup) std::signal(SIGHUP, SIG_IGN);
  ReplacingFile file(path);
  const bool written = file.Open() && file.Write("half a file");
  char byte = written ? 'w' : 'x';
  if (::write(ready, &byte, 1) != 1 || ::read(go, &byte, 1) != 1) ::_exit(3);
  ::_exit(file.Commit() ? 0 : 2);
}

TEST(ReplacingFile, AnEndingSignalRemovesTheNewFileAndEndsTheProgramAsItWould) {
  const struct {
    int Signal;
    bool IgnoreHangup;
    int EndingSignal;  // 0: the program goes on and commits
  } cases[] = {
      {.Signal = SIGTERM, .IgnoreHangup = false, .EndingSignal = SIGTERM},
      {.Signal = SIGINT, .IgnoreHangup = false, .EndingSignal = SIGINT},
      {.Signal = SIGHUP, .IgnoreHangup = false, .EndingSignal = SIGHUP},
      {.Signal = SIGHUP, .IgnoreHangup = true, .EndingSignal = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::strsignal(c.Signal) + std::string(c.IgnoreHangup ? ", ignored" : ""));
    ScopedTempDir dir;
    const std::string path = dir.File("take.wav");
    WriteTextFile(path, "old");
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = HalfWritingChild(path, c.IgnoreHangup, ready[1], go[0]);
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'w');
    EXPECT_EQ(FolderNames(dir.Path()).size(), 2u);
    ASSERT_EQ(::kill(child, c.Signal), 0);
    // An ignored signal is dropped when it is sent; one that is handled is taken before the
    // child's read returns.
    EXPECT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    if (c.EndingSignal != 0) {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.EndingSignal);
      EXPECT_EQ(ReadTextFile(path), "old");
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(ReadTextFile(path), "half a file");
    }
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"take.wav"});
  }
}

// What may take a name that is not a regular file, made in the test's folder: a folder, a
// named pipe, a socket. False when it cannot be made.
using MakeNode = bool (*)(const std::string& path);

bool MakeFolder(const std::string& path) {
  return std::filesystem::create_directories(path + "/inside");
}

bool MakeNamedPipe(const std::string& path) {
  return ::mkfifo(path.c_str(), 0600) == 0;
}

bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound =
      fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return bound;
}

// The same device as /dev/null, made in the test's folder; false where the test may not make
// devices.
bool MakeDevice(const std::string& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
}

struct NodeKind {
  const char* Name;
  MakeNode Make;
  const char* Said;  // what the refusal calls it
};

constexpr NodeKind kFolderNode = {.Name = "folder", .Make = MakeFolder, .Said = "a folder"};
constexpr NodeKind kPipeNode = {
    .Name = "named pipe", .Make = MakeNamedPipe, .Said = "a named pipe"};
constexpr NodeKind kSocketNode = {.Name = "socket", .Make = MakeSocket, .Said = "a socket"};
constexpr NodeKind kDeviceNode = {.Name = "device", .Make = MakeDevice, .Said = "a device"};

// The node's identity and kind, as lstat gives them.
struct NodeIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  mode_t Mode = 0;
  dev_t Special = 0;
  bool operator==(const NodeIdentity&) const = default;
};

NodeIdentity IdentityOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  return {
      .Device = info.st_dev, .Inode = info.st_ino, .Mode = info.st_mode, .Special = info.st_rdev};
}

// A replacing write to `node` (or to a link to it) is refused before anything is written: the
// reason says what the node is, the node stays as it was, and no new file is left beside it.
// Nothing opens the node: a named pipe without a reader would hold the write up for good.
void ExpectNeverReplaced(const ScopedTempDir& dir, const NodeKind& kind) {
  const std::string node = dir.File("take.wav");
  std::filesystem::create_symlink("take.wav", dir.File("link.wav"));
  const NodeIdentity before = IdentityOf(node);
  for (const char* name : {"take.wav", "link.wav"}) {
    SCOPED_TRACE(name);
    const Outcome written = WriteFileReplacing(dir.File(name), "x");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Reason, "Cannot write " + dir.File(name) + ": it is " + kind.Said);
    ReplacingFile file(dir.File(name));
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(file.NewPath(), "");
  }
  EXPECT_EQ(IdentityOf(node), before);
  EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"link.wav", "take.wav"}));
}

TEST(ReplacingFile, AFolderANamedPipeOrASocketIsNeverReplaced) {
  for (const NodeKind& kind : {kFolderNode, kPipeNode, kSocketNode}) {
    SCOPED_TRACE(kind.Name);
    ScopedTempDir dir;
    ASSERT_TRUE(kind.Make(dir.File("take.wav")));
    ExpectNeverReplaced(dir, kind);
  }
}

TEST(ReplacingFile, ADeviceIsNeverReplaced) {
  ScopedTempDir dir;
  if (!MakeDevice(dir.File("take.wav"))) GTEST_SKIP() << "no device can be made here";
  ExpectNeverReplaced(dir, kDeviceNode);
}

// A file written while something else takes the target's name is not put in its place: the
// commit says why, what took the name stays, and the new file is removed.
TEST(ReplacingFile, ACommitThatCannotReplaceRemovesTheNewFile) {
  for (const NodeKind& kind : {kFolderNode, kPipeNode, kSocketNode}) {
    SCOPED_TRACE(kind.Name);
    ScopedTempDir dir;
    const std::string path = dir.File("take.wav");
    ReplacingFile file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("x"));
    ASSERT_TRUE(kind.Make(path));
    const NodeIdentity taken = IdentityOf(path);
    const Outcome committed = file.Commit();
    EXPECT_FALSE(committed);
    EXPECT_EQ(committed.Reason, "Cannot write " + path + ": it is " + kind.Said);
    EXPECT_EQ(IdentityOf(path), taken);
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"take.wav"});
  }

  ScopedTempDir dir;
  ReplacingFile nowhere(dir.File("missing/take.wav"));
  const Outcome opened = nowhere.Open();
  EXPECT_FALSE(opened);
  EXPECT_EQ(opened.Reason.rfind("Cannot create a file beside " + dir.File("missing/take.wav"), 0),
            0u);
}

// A child started by fork while its parent writes a new file inherits the table of files to
// remove, but not the file: a signal that ends the child leaves it to the parent, which still
// commits it.
TEST(ReplacingFile, AForkedChildEndedByASignalLeavesItsParentsNewFile) {
  ScopedTempDir dir;
  const std::string path = dir.File("take.wav");
  WriteTextFile(path, "old");
  ReplacingFile file(path);
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(file.Write("new"));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::write(ready[1], "r", 1) != 1) ::_exit(3);
    for (;;) ::pause();
  }
  ASSERT_GT(child, 0);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadTextFile(path), "new");
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"take.wav"});
}

// The targets one writing thread replaces in turn. Each name is as long as the new file's name
// of the one before it (the name and a dot with six characters), so a new file's name read half
// over an older one's could name another target.
std::vector<std::string> TargetsOfThread(int thread) {
  const std::string first = "t" + std::to_string(thread) + ".wav";
  return {first, first + ".second", first + ".second.longer"};
}

// What a writer puts in a target the n-th time; a whole one ends with "end".
std::string Version(int n) {
  return "version " + std::to_string(n) + std::string(static_cast<std::size_t>(n % 50), '.') +
         "end";
}

constexpr int kWritingThreads = 4;
// Writes by each thread before it stops, should no signal come.
constexpr int kMostVersions = 20000;

// The child of the test below: threads replace their targets in `folder` over and over, each
// telling `ready` once it has replaced all of them; then the child waits for a byte on `go`. When
// `threads_take_it`, the main thread holds the ending signals back, so one of the writing threads
// takes the signal. Ends by the signal, or with 0 when none came before the writes were done.
[[noreturn]] void WriteOnThreadsUntilEnded(const std::string& folder, bool threads_take_it,
                                           int ready, int go) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kWritingThreads; ++t) {
    threads.emplace_back([&folder, ready, t] {
      for (int n = 1; n <= kMostVersions; ++n) {
        for (const std::string& name : TargetsOfThread(t)) {
          if (!WriteFileReplacing(folder + "/" + name, Version(n))) ::_exit(2);
        }
        if (n == 1 && ::write(ready, "r", 1) != 1) ::_exit(3);
      }
    });
  }
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal_number);
  if (threads_take_it) ::pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  char byte = 0;
  if (::read(go, &byte, 1) != 1) ::_exit(3);
  // A signal still waiting is taken here; one a writing thread has taken keeps it from ending.
  ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
  for (std::thread& thread : threads) thread.join();
  ::_exit(0);
}

// Writes on several threads, and the program ended by a signal that any of them, or the main
// thread, may take while it names, makes, arms, renames or disarms a new file. Every target is
// whole (old, or one version written), the user's other files stay, and no new file is left.
TEST(ReplacingFile, AnEndingSignalAmidWritesOnManyThreadsRemovesOnlyTheirNewFiles) {
  constexpr int kRounds = 12;
  const std::vector<std::string> users_files = {"notes.txt", "t0.wav.keep01"};
  for (int round = 0; round < kRounds; ++round) {
    const bool threads_take_it = round % 2 == 1;
    SCOPED_TRACE("round " + std::to_string(round) +
                 (threads_take_it ? ", taken by a writing thread" : ""));
    ScopedTempDir dir;
    std::vector<std::string> expected = users_files;
    for (int t = 0; t < kWritingThreads; ++t) {
      for (const std::string& name : TargetsOfThread(t)) expected.push_back(name);
    }
    for (const std::string& name : expected) WriteTextFile(dir.File(name), "old");
    std::sort(expected.begin(), expected.end());
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) WriteOnThreadsUntilEnded(dir.Path(), threads_take_it, ready[1], go[0]);
    ASSERT_GT(child, 0);
    char byte = 0;
    for (int t = 0; t < kWritingThreads; ++t) ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    EXPECT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(FolderNames(dir.Path()), expected);
    for (const std::string& name : users_files) EXPECT_EQ(ReadTextFile(dir.File(name)), "old");
    for (int t = 0; t < kWritingThreads; ++t) {
      for (const std::string& name : TargetsOfThread(t)) {
        const std::string text = ReadTextFile(dir.File(name));
        EXPECT_TRUE(text.rfind("version ", 0) == 0 && text.ends_with("end"))
            << name << ": " << text;
      }
    }
  }
}

// Saving through a symbolic link replaces the file it points to and keeps the link; a dangling
// link gets the file it points to.
TEST(ReplacingFile, WritesThroughLinks) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.File("songs"));
  WriteTextFile(dir.File("songs/real.QvCmp"), "old");
  std::filesystem::create_symlink("songs/real.QvCmp", dir.File("link.QvCmp"));
  std::filesystem::create_symlink("link.QvCmp", dir.File("link2.QvCmp"));
  std::filesystem::create_symlink(dir.File("songs/later.QvCmp"), dir.File("dangling.QvCmp"));

  ASSERT_TRUE(WriteFileReplacing(dir.File("link2.QvCmp"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link2.QvCmp")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.QvCmp")));
  EXPECT_EQ(ReadTextFile(dir.File("songs/real.QvCmp")), "new");

  ASSERT_TRUE(WriteFileReplacing(dir.File("dangling.QvCmp"), "first"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling.QvCmp")));
  EXPECT_EQ(ReadTextFile(dir.File("songs/later.QvCmp")), "first");
  EXPECT_EQ(FolderNames(dir.File("songs")),
            (std::vector<std::string>{"later.QvCmp", "real.QvCmp"}));

  std::filesystem::create_symlink("round.QvCmp", dir.File("round.QvCmp"));
  EXPECT_FALSE(WriteFileReplacing(dir.File("round.QvCmp"), "x"));
}

// The new file's name fits beside a target whose name is as long as a name can be.
TEST(ReplacingFile, ANameAtTheLimitCanBeWritten) {
  ScopedTempDir dir;
  const std::string path = dir.File(std::string(NAME_MAX - 6, 's') + ".QvCmp");
  WriteTextFile(path, "old");
  ASSERT_TRUE(WriteFileReplacing(path, "new"));
  EXPECT_EQ(ReadTextFile(path), "new");
  EXPECT_EQ(FolderNames(dir.Path()).size(), 1u);
}

// A write past the file-size limit is an error that removes the new file, not a killed process.
TEST(ReplacingFile, AWritePastTheFileSizeLimitFails) {
  ScopedTempDir dir;
  const std::string path = dir.File("big.wav");
  WriteTextFile(path, "old");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
  const Outcome written = WriteFileReplacing(path, std::string(10000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(written.Reason.rfind("Cannot write " + path + ": ", 0), 0u);
  EXPECT_EQ(ReadTextFile(path), "old");
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"big.wav"});
}

TEST(Files, ReadWholeFile) {
  ScopedTempDir dir;
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(dir.File("none"), bytes));
  EXPECT_FALSE(ReadWholeFile(dir.Path(), bytes));
  // A pipe without a writer is refused at once, not waited on.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadWholeFile(dir.File("pipe"), bytes));
  WriteTextFile(dir.File("a"), std::string("a\0b", 3));
  ASSERT_TRUE(ReadWholeFile(dir.File("a"), bytes));
  EXPECT_EQ(bytes, std::string("a\0b", 3));
}

}  // namespace

namespace {

class TrashTest : public testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }
  ScopedTempDir data;
  ScopedTempDir dir;
};

TEST_F(TrashTest, ReplacingKeepsTheOldFileInTheTrashWithItsRecord) {
  const std::string path = dir.File("my song.QvCmp");
  WriteTextFile(path, "first");
  ASSERT_TRUE(WriteFileReplacing(path, "second", OldFile::ToTrash));
  ASSERT_TRUE(WriteFileReplacing(path, "third", OldFile::ToTrash));
  EXPECT_EQ(ReadTextFile(path), "third");

  const std::string trash = data.File("Trash");
  EXPECT_EQ(ReadTextFile(trash + "/files/my song.QvCmp"), "first");
  EXPECT_EQ(ReadTextFile(trash + "/files/my song.QvCmp.2"), "second");
  const std::string record = ReadTextFile(trash + "/info/my song.QvCmp.trashinfo");
  EXPECT_EQ(record.rfind("[Trash Info]\nPath=", 0), 0u);
  EXPECT_NE(record.find("/my%20song.QvCmp\nDeletionDate="), std::string::npos);
}

TEST_F(TrashTest, ANewFileSendsNothingToTheTrash) {
  ASSERT_TRUE(WriteFileReplacing(dir.File("new.QvCol"), "x", OldFile::ToTrash));
  EXPECT_FALSE(IsFolder(data.File("Trash/files")) &&
               std::distance(std::filesystem::directory_iterator(data.File("Trash/files")), {}) >
                   0);
}

TEST_F(TrashTest, ATrashThatCannotBeUsedStopsTheSaveAndKeepsTheOldFile) {
  WriteTextFile(data.File("Trash"), "a file where the folder should be");
  const std::string path = dir.File("song.QvCmp");
  WriteTextFile(path, "old");
  const Outcome result = WriteFileReplacing(path, "new", OldFile::ToTrash);
  EXPECT_FALSE(result);
  EXPECT_NE(result.Reason.find("Trash"), std::string::npos);
  EXPECT_EQ(ReadTextFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
