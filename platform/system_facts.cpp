// Free disk space, physical memory and usable processors.
#include "platform/system_facts.h"

#include <sched.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

uint64_t FreeDiskSpace(const std::string& path) {
  struct statvfs info {};
  if (::statvfs(path.c_str(), &info) != 0) return 0;
  // f_bavail counts blocks of f_frsize bytes, leaving out those reserved for root. Widening comes
  // before the multiplication, so the product is made in 64 bits.
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

MemoryFacts PhysicalMemory() {
  MemoryFacts facts;
  std::FILE* file = std::fopen("/proc/meminfo", "re");
  if (file == nullptr) return facts;
  unsigned long long total_kb = 0, available_kb = 0, value = 0;
  char line[256];
  char name[64];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::sscanf(line, "%63[^:]: %llu", name, &value) != 2) continue;
    if (std::strcmp(name, "MemTotal") == 0) total_kb = value;
    if (std::strcmp(name, "MemAvailable") == 0) available_kb = value;
  }
  std::fclose(file);
  facts.TotalBytes = total_kb * 1024;
  // Both counts are unsigned, so the comparison keeps the subtraction from wrapping, and the first
  // test avoids dividing by zero. With 16000 kB in all and 4000 available, the load is 75.
  if (total_kb > 0 && available_kb <= total_kb) {
    facts.LoadPercent = static_cast<int32_t>((total_kb - available_kb) * 100 / total_kb);
  }
  return facts;
}

int32_t UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call fails on a machine with more processors than cpu_set_t has room for; the online count
  // then serves instead.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
  return static_cast<int32_t>(std::max(::sysconf(_SC_NPROCESSORS_ONLN), 1L));
}

}  // namespace platform
