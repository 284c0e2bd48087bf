// Xvfb, the programs started on it and the captions read back with xwininfo and xprop.
#include "tests/common/window_captions.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

std::vector<char*> ArgvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// What the program writes to its standard output; its standard error is dropped.
std::string OutputOf(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  std::vector<char*> argv = ArgvOf(args);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  ::close(out[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return text;
}

// The text between the first and the last quote of xprop's line, its escapes undone.
std::string QuotedValue(const std::string& line) {
  const std::size_t first = line.find('"');
  const std::size_t last = line.rfind('"');
  if (first == std::string::npos || last <= first) return {};
  std::string value;
  for (std::size_t i = first + 1; i < last; ++i) {
    if (line[i] == '\\' && i + 1 < last) ++i;
    value += line[i];
  }
  return value;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  int number[2];
  if (::pipe(number) != 0) return;
  ::fcntl(number[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(number[1]);
  // -noreset: by default the server resets itself whenever its last client leaves, and a
  // client whose connection it took in just then is dropped with the others, so a program
  // started while the display check or a caption reader (each a short-lived client) was leaving
  // could not connect. Kept up, the server takes every client that comes.
  std::vector<char*> argv = ArgvOf(
      {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
  server_ = ::fork();
  if (server_ == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(number[1]);
  // Xvfb writes its display number once it takes connections; a bounded wait for it.
  std::string text;
  pollfd ready{.fd = number[0], .events = POLLIN, .revents = 0};
  while (text.find('\n') == std::string::npos && ::poll(&ready, 1, 30000) > 0) {
    char buffer[16];
    const ssize_t got = ::read(number[0], buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, got);
  }
  ::close(number[0]);
  if (text.find('\n') == std::string::npos) return;
  const std::string name = ":" + text.substr(0, text.find('\n'));
  // The display answers a client before any program is started on it.
  for (int tries = 0; tries < 100; ++tries) {
    if (OutputOf({"xwininfo", "-display", name, "-root"}).find("Width:") != std::string::npos) {
      name_ = name;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

VirtualDisplay::~VirtualDisplay() {
  for (const pid_t program : programs_) {
    // The program's whole group: the servers it started go with it.
    ::kill(-program, SIGKILL);
    ::waitpid(program, nullptr, 0);
  }
  if (server_ > 0) {
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
  }
}

bool VirtualDisplay::Start(const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, const std::string& log) {
  if (name_.empty()) return false;
  std::vector<char*> argv = ArgvOf(args);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::setenv("DISPLAY", name_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    for (const auto& [key, value] : env) ::setenv(key.c_str(), value.c_str(), 1);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (child < 0) return false;
  ::setpgid(child, child);
  programs_.push_back(child);
  return true;
}

std::vector<std::string> VirtualDisplay::Captions() const {
  std::vector<std::string> captions;
  std::istringstream windows(OutputOf({"xwininfo", "-display", name_, "-root", "-children"}));
  for (std::string line; std::getline(windows, line);) {
    // "     0x200007 "caption": ..." lines name the root's children.
    const std::size_t id_at = line.find("0x");
    if (id_at == std::string::npos || line.find_first_not_of(' ') != id_at) continue;
    const std::string id = line.substr(id_at, line.find(' ', id_at) - id_at);
    const std::string state = OutputOf({"xwininfo", "-display", name_, "-id", id});
    if (state.find("Map State: IsViewable") == std::string::npos) continue;
    const std::string name = OutputOf({"xprop", "-display", name_, "-id", id, "_NET_WM_NAME"});
    if (name.find(" = ") != std::string::npos) captions.push_back(QuotedValue(name));
  }
  return captions;
}

bool VirtualDisplay::WaitForCaption(const std::string& caption, std::chrono::seconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  do {
    for (const std::string& shown : Captions()) {
      if (shown == caption) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

std::string LinkedProgramsFolder(const std::string& programs, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::path(folder) / "programs";
  std::error_code linked;
  fs::copy(programs, copy, fs::copy_options::recursive | fs::copy_options::create_hard_links,
           linked);
  if (linked) {
    fs::remove_all(copy);
    fs::copy(programs, copy, fs::copy_options::recursive);
  }
  return copy.string();
}
