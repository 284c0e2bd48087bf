// Allocator settings of the programs that work on whole songs (glibc malloc).
#include "platform/memory_policy.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);                 // large buffers from the heap, so they can be reused
  mallopt(M_TRIM_THRESHOLD, 1024 << 20);  // keep up to 1 GiB of freed memory at the heap's top
}

void ReturnFreedMemory() {
  malloc_trim(0);
}

}  // namespace platform
