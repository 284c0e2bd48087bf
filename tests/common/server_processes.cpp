// Starting server programs and finding their processes through /proc.
#include "tests/common/server_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace {

// What the file holds, or as much as could be read: a process ending while its files are read
// makes the read fail ("No such process"), and it then counts as gone.
std::string ReadProcFile(pid_t pid, const char* name) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  ::close(fd);
  return bytes;
}

bool Running(pid_t pid) {
  const std::string stat = ReadProcFile(pid, "stat");
  const auto state = stat.find(") ");
  return !stat.empty() && state != std::string::npos && stat[state + 2] != 'Z';
}

}  // namespace

int RunServerProgram(const std::string& program, const char* argument) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), argument, nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<pid_t> ServerProcesses(const std::string& program, const std::string& config) {
  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  while (dirent* entry = ::readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0 || !Running(pid)) continue;
    const std::string command = ReadProcFile(pid, "cmdline");
    const std::string environment = ReadProcFile(pid, "environ");
    if (command.starts_with(program + '\0') &&
        environment.find("XDG_CONFIG_HOME=" + config + '\0') != std::string::npos) {
      found.push_back(pid);
    }
  }
  ::closedir(proc);
  return found;
}

bool NoServerWithin(const std::string& program, const std::string& config,
                    std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < until) {
    if (ServerProcesses(program, config).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}
