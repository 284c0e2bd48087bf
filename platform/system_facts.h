// Facts about the machine that programs record or size their work by: free disk space, physical
// memory and the processors the process may run on.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Bytes available to this user on the file system that holds path; 0 when it cannot be asked.
uint64_t FreeDiskSpace(const std::string& path);

struct MemoryFacts {
  uint64_t TotalBytes = 0;  // physical memory
  int32_t LoadPercent = 0;  // the share of it in use, 0..100
};
// From /proc/meminfo (MemTotal, MemAvailable); zeros when it cannot be read.
MemoryFacts PhysicalMemory();

// How many processors this process may run on (its affinity, which taskset or a container's CPU
// set narrows), at least 1; the machine's count where the affinity cannot be asked.
int32_t UsableProcessors();

}  // namespace platform
