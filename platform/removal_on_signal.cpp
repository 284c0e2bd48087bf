// The table of files to remove on an ending signal, and the handler that removes them.
#include "platform/removal_on_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include <pthread.h>

namespace platform {

namespace {

// An entry's word: its state in the low two bits and, above them, how many times the entry was
// freed. The same word read before and after a copy of the name means the copy is one whole name
// that stayed in the entry all along.
//
//   Free --claim--> Filling --name whole--> Creating --file made--> Armed --disarm--> Free
//                                              |--not made, or the program is ending--> Free
enum EntryState : uint64_t {
  kFree = 0,
  kFilling = 1,   // the claiming thread is writing the name
  kCreating = 2,  // the name is whole; the file of that name is being made
  kArmed = 3,     // the file exists, made by the entry's owner
};
constexpr uint64_t kStateBits = 3;
constexpr uint64_t kOneUse = 4;

EntryState StateOf(uint64_t word) {
  return static_cast<EntryState>(word & kStateBits);
}

struct ArmedEntry {
  std::atomic<uint64_t> Word{kFree};
  std::atomic<pid_t> Owner{0};       // the process that makes the file
  std::atomic<char> Path[PATH_MAX];  // NUL-terminated; written only while Filling
};
static_assert(std::atomic<uint64_t>::is_always_lock_free &&
                  std::atomic<pid_t>::is_always_lock_free &&
                  std::atomic<char>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handler may not wait for a lock");

// More files than a program ever writes at once.
constexpr int kArmedEntries = 64;
ArmedEntry armed_files[kArmedEntries];

// The process being ended, set by the handler before it looks at the table: no file is made
// after it has looked. A process id, not a flag, so a child started by fork in that moment is
// not taken for ending.
std::atomic<pid_t> ending_process{0};

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// How many times the handler looks at an entry again, a millisecond apart while its file is
// being made, before it ends the program anyway: a file system that never answers must not keep
// an ended program alive.
constexpr int kMostLooks = 2000;

// Removes the entry's file when the entry is armed by this process. An entry whose file this
// process is making is waited for; one that changes while its name is copied is looked at again.
void RemoveIfArmed(ArmedEntry& entry, pid_t self, int& looks_left) {
  char path[PATH_MAX];
  while (looks_left-- > 0) {
    const uint64_t word = entry.Word.load(std::memory_order_seq_cst);
    const EntryState state = StateOf(word);
    if (state == kFree || state == kFilling) return;
    // A table inherited through fork holds the parent's files: they are not ours to remove.
    if (entry.Owner.load(std::memory_order_relaxed) != self) return;
    if (state == kCreating) {
      ::poll(nullptr, 0, 1);
      continue;
    }
    std::size_t length = 0;
    while (length + 1 < PATH_MAX &&
           (path[length] = entry.Path[length].load(std::memory_order_relaxed)) != '\0') {
      ++length;
    }
    path[length] = '\0';
    std::atomic_thread_fence(std::memory_order_acquire);
    if (entry.Word.load(std::memory_order_relaxed) != word) continue;
    ::unlink(path);
    return;
  }
}

void RemoveArmedFilesAndEnd(int signal_number) {
  const int saved_errno = errno;
  // Whoever makes a file after this store sees it and makes none; whoever made one before has
  // its entry Creating or Armed by the time the table is read below.
  const pid_t self = ::getpid();
  ending_process.store(self, std::memory_order_seq_cst);
  int looks_left = kMostLooks;
  for (ArmedEntry& entry : armed_files) RemoveIfArmed(entry, self, looks_left);
  errno = saved_errno;
  // Back to the default action only now, so a second signal taken on another thread meanwhile
  // ran this handler too instead of ending the program before the files were gone. The signal
  // stays blocked until the handler returns: raised again, it ends the program as it would have
  // ended without this handler.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  ::raise(signal_number);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : kEndingSignals) sigaddset(&set, signal_number);
  return set;
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveArmedFilesAndEnd;
  action.sa_mask = EndingSignals();
  for (const int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    const bool default_action =
        (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (default_action) ::sigaction(signal_number, &action, nullptr);
  }
}

// Claims a free entry for path and leaves it Creating; -1 when the path is too long or no entry
// is free.
int ClaimEntry(const char* path, std::size_t length) {
  if (length >= PATH_MAX) return -1;
  for (int i = 0; i < kArmedEntries; ++i) {
    ArmedEntry& entry = armed_files[i];
    uint64_t word = entry.Word.load(std::memory_order_relaxed);
    if (StateOf(word) != kFree ||
        !entry.Word.compare_exchange_strong(word, word | kFilling, std::memory_order_relaxed)) {
      continue;
    }
    // A handler that copies any byte written below sees the changed word when it checks.
    std::atomic_thread_fence(std::memory_order_release);
    entry.Owner.store(::getpid(), std::memory_order_relaxed);
    for (std::size_t k = 0; k <= length; ++k) {
      entry.Path[k].store(path[k], std::memory_order_relaxed);
    }
    entry.Word.store(word | kCreating, std::memory_order_seq_cst);
    return i;
  }
  return -1;
}

void SetEntryState(int entry, EntryState state) {
  const uint64_t word = armed_files[entry].Word.load(std::memory_order_relaxed);
  armed_files[entry].Word.store((word & ~kStateBits) | state, std::memory_order_release);
}

void FreeEntry(int entry) {
  const uint64_t word = armed_files[entry].Word.load(std::memory_order_relaxed);
  armed_files[entry].Word.store((word & ~kStateBits) + kOneUse, std::memory_order_release);
}

bool Ending() {
  return ending_process.load(std::memory_order_seq_cst) == ::getpid();
}

// The handler is ending the program on another thread. A write that failed here, or went on,
// could end the program its own way (a message, an exit status) before the files are gone;
// this thread waits for the end instead.
[[noreturn]] void WaitForTheEnd() {
  for (;;) ::pause();
}

constexpr std::string_view kRandomPart = "XXXXXX";
// Names tried when each one is taken already.
constexpr int kMostNames = 100;

// Puts random letters and digits in place of the pattern's random part; false when the system
// gives no random bytes.
bool PickName(char* random_part) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kRandomPart.size()];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return false;
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    random_part[i] = kLetters[bytes[i] % kLetters.size()];
  }
  return true;
}

}  // namespace

int MakeArmedFile(char* name, int& entry) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
  entry = -1;
  const std::size_t length = std::strlen(name);
  if (!std::string_view(name, length).ends_with(kRandomPart)) {
    errno = EINVAL;
    return -1;
  }
  // Held back on this thread while its entry may be Creating: the handler, which waits for such
  // an entry, never runs on the thread it waits for.
  const sigset_t ending = EndingSignals();
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &ending, &previous);
  int fd = -1;
  for (int tries = 0; tries < kMostNames && fd < 0; ++tries) {
    if (!PickName(name + length - kRandomPart.size())) break;
    entry = ClaimEntry(name, length);
    if (Ending()) {
      if (entry >= 0) FreeEntry(entry);  // the handler may be waiting for it
      WaitForTheEnd();
    }
    fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) break;
    const int open_errno = errno;
    if (entry >= 0) FreeEntry(std::exchange(entry, -1));
    errno = open_errno;
    if (errno != EEXIST) break;
  }
  if (entry >= 0) SetEntryState(entry, kArmed);
  const int made_errno = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = made_errno;
  return fd;
}

void DisarmRemovalOnSignal(int entry) {
  // The handler may have removed the file already, making the rename or the next step fail.
  if (Ending()) WaitForTheEnd();
  if (entry >= 0 && entry < kArmedEntries) FreeEntry(entry);
}

}  // namespace platform
