// The machine's physical memory, as start-up checks and memory-hungry work read it.
#pragma once

#include <cstdint>

namespace platform {

struct PhysicalMemoryStatus {
  uint64_t Total = 0;  // bytes of physical memory
  int32_t Load = 0;    // percent in use: 100 x (1 - available / total), rounded
};

// From /proc/meminfo; all zero when it cannot be read.
PhysicalMemoryStatus PhysicalMemory();

}  // namespace platform
