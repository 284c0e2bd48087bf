// Large-page advice through madvise.
#include "platform/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void AdviseLargePages(void* start, std::size_t bytes) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Rounds the start up and the end down, so partly covered pages get no advice. With 4096-byte
  // pages, 10000 bytes from address 5000 give 8192 to 12288.
  const auto from = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
  const auto to = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace platform
