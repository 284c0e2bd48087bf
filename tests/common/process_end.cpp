// Waits on a process descriptor, which becomes readable when the process ends.
#include "tests/common/process_end.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

bool ProcessEnds(pid_t pid, std::chrono::milliseconds limit) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;
  pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
  int ready;
  while ((ready = ::poll(&p, 1, static_cast<int>(limit.count()))) < 0 && errno == EINTR) {
  }
  ::close(fd);
  return ready > 0;
}
