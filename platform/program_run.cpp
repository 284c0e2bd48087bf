// Starting a program without a shell and waiting for it.
#include "platform/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

// Runs a program from an argument list under a time limit. RunProgram spawns the child and passes
// its pid and a deadline to WaitFor; when that reports the time is up, RunProgram kills and reaps
// the child.
extern char** environ;

namespace platform {

namespace {

// Waits for the child's end up to the deadline; true when it ended (status filled).
bool WaitFor(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    // Checked before the clock, so a child that has already ended counts as finished even when the
    // deadline has passed.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The cast drops fractions, so less than a whole millisecond left counts as expired.
    if (left.count() <= 0) {
      if (pidfd >= 0) ::close(pidfd);
      return false;
    }
    if (pidfd >= 0) {
      // The descriptor turns readable when the child ends. The poll result is not needed, since
      // the loop asks waitpid again.
      pollfd watch{.fd = pidfd, .events = POLLIN, .revents = 0};
      ::poll(&watch, 1, static_cast<int>(left.count()));
    } else {
      // Without process descriptors the end is looked for every few milliseconds.
      ::usleep(5000);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return true;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, int limit_ms,
                      const std::string& output_path) {
  ProgramRun run;
  if (argv.empty()) return run;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output_path.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open: descriptor 2 then shares descriptor 1's file offset, so output and
    // errors do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  pid_t pid = 0;
  const int started = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return run;
  run.Started = true;
  int status = 0;
  if (!WaitFor(pid, deadline, status)) {
    ::kill(pid, SIGKILL);
    // The killed child still has to be reaped or it stays a zombie; a signal may interrupt the
    // wait, hence the retry.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return run;
  }
  run.Finished = true;
  // A child ended by a signal keeps ExitStatus -1 although Finished is true.
  if (WIFEXITED(status)) run.ExitStatus = WEXITSTATUS(status);
  return run;
}

}  // namespace platform
