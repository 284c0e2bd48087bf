// Starting a server process for a client, and the server program's main and loop.
#include "platform/localserver/local_server.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "platform/localserver/server_registry.h"
#include "platform/text.h"

namespace platform::localserver {

namespace {

// The descriptor on which a started server finds its client.
constexpr int kClientDescriptor = 3;
constexpr const char* kServeSwitch = "-Embedding";

bool IsSwitch(const std::string& argument, const char* name) {
  return argument.size() > 1 && (argument[0] == '/' || argument[0] == '-') &&
         EqualNoCase(argument.substr(1), name);
}

std::string OwnProgramPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

int ServeClient(int fd, const std::vector<ServerClass>& classes) {
  EventLoop loop;
  const auto peer = std::make_shared<Peer>(fd);
  Peer* connection = peer.get();
  peer->OnCreate = [&loop, &classes](const std::string& class_id) -> ObjectRef {
    for (const ServerClass& c : classes) {
      if (EqualNoCase(c.ClassId, class_id)) return c.Create(loop);
    }
    return nullptr;
  };
  peer->OnLastRelease = [&loop] { loop.Quit(); };
  peer->OnClosed = [&loop, connection] {
    // Deep inside a call or a tick there is no way back to the loop that would be sure to come
    // soon: the process ends here and now.
    if (loop.Depth() > 1 || connection->Depth() > 0) ::_exit(0);
    loop.Quit();
  };
  peer->AttachTo(loop);
  loop.Run();
  return 0;
}

// Starts the program with the server end of a new socket pair as its descriptor 3, without a
// shell. The program runs as a grandchild, so no child is left for the client to reap.
int StartServerProcess(const std::string& program) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  std::string path = program;
  std::string serve = kServeSwitch;
  char* argv[] = {path.data(), serve.data(), nullptr};

  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    if (::fork() == 0) {
      if (ends[1] == kClientDescriptor) {
        ::fcntl(kClientDescriptor, F_SETFD, 0);
      } else {
        ::dup2(ends[1], kClientDescriptor);
      }
      // The server must hold no other descriptor of the client: another server's socket kept
      // open here would outlive the client and keep that server running.
      ::close_range(kClientDescriptor + 1, ~0u, 0);
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  if (child < 0) {
    ::close(ends[0]);
    return -1;
  }
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return ends[0];
}

}  // namespace

int RunLocalServer(int argc, char** argv, const std::vector<ServerClass>& classes) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (IsSwitch(mode, "RegServer")) {
    const std::string program = OwnProgramPath();
    bool written = !program.empty();
    for (const ServerClass& c : classes) {
      written = written && RegisterServerClass(c.ClassId, c.ClassName, program);
    }
    return written ? 0 : 1;
  }
  if (IsSwitch(mode, "UnRegServer")) {
    for (const ServerClass& c : classes) UnregisterServerClass(c.ClassId);
    return 0;
  }
  if (IsSwitch(mode, kServeSwitch + 1)) return ServeClient(kClientDescriptor, classes);
  std::fprintf(stderr,
               "%s is a local server: its clients start it. Use /RegServer or /UnRegServer.\n",
               argc > 0 ? argv[0] : "This program");
  return 2;
}

std::shared_ptr<Proxy> CreateServerObject(const std::string& class_id, const std::string& program,
                                          EventLoop* loop) {
  std::string path = RegisteredServerPath(class_id);
  if (path.empty() || path[0] != '/') {
    path = program.find('/') != std::string::npos ? program : ProgramFolder() + "/" + program;
  }
  if (!IsRegularFile(path) || ::access(path.c_str(), X_OK) != 0) {
    throw ServerFailure(ServerError::CannotCreateObject);
  }
  const int fd = StartServerProcess(path);
  if (fd < 0) throw ServerFailure(ServerError::CannotCreateObject);
  const auto peer = std::make_shared<Peer>(fd);
  if (loop) peer->AttachTo(*loop);
  try {
    return peer->CreateRemote(class_id);
  } catch (const AppError& error) {
    if (error.Number == static_cast<int32_t>(ServerError::ServerUnavailable)) {
      throw ServerFailure(ServerError::CannotCreateObject);
    }
    throw;
  }
}

}  // namespace platform::localserver
