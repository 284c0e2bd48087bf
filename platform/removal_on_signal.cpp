// The table of files to remove on an ending signal, and the handler that removes them.
#include "platform/removal_on_signal.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>

#include <pthread.h>

namespace platform {

namespace {

// An entry's state: free, being filled by the thread that claimed it, or armed.
enum EntryState : int { kFree, kFilling, kArmed };

struct Entry {
  std::atomic<int> State{kFree};
  char Path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may not wait for a lock");

// More files than a program ever writes at once.
constexpr int kEntries = 64;
Entry armed_files[kEntries];

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

void RemoveArmedFilesAndEnd(int signal_number) {
  const int saved_errno = errno;
  for (Entry& entry : armed_files) {
    if (entry.State.load(std::memory_order_acquire) == kArmed) ::unlink(entry.Path);
  }
  errno = saved_errno;
  // The action is back at the default (SA_RESETHAND) and the signal blocked until the handler
  // returns: raised again, it ends the program as it would have ended without this handler.
  ::raise(signal_number);
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveArmedFilesAndEnd;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    const bool default_action =
        (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (default_action) ::sigaction(signal_number, &action, nullptr);
  }
}

int ArmRemoval(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= PATH_MAX) return -1;
  for (int i = 0; i < kEntries; ++i) {
    Entry& entry = armed_files[i];
    int expected = kFree;
    if (!entry.State.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) {
      continue;
    }
    std::memcpy(entry.Path, path, length + 1);
    entry.State.store(kArmed, std::memory_order_release);
    return i;
  }
  return -1;
}

}  // namespace

int MakeArmedFile(char* name, int& entry) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
  sigset_t ending, previous;
  sigemptyset(&ending);
  for (const int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
  ::pthread_sigmask(SIG_BLOCK, &ending, &previous);
  const int fd = ::mkstemp(name);  // created exclusively, mode 0600
  const int made_errno = errno;
  entry = fd < 0 ? -1 : ArmRemoval(name);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = made_errno;
  return fd;
}

void DisarmRemovalOnSignal(int entry) {
  if (entry >= 0 && entry < kEntries) {
    armed_files[entry].State.store(kFree, std::memory_order_release);
  }
}

}  // namespace platform
