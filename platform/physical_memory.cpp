// Physical memory from the kernel's memory summary.
#include "platform/physical_memory.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

PhysicalMemoryStatus PhysicalMemory() {
  std::ifstream in("/proc/meminfo");
  uint64_t total_kb = 0;
  uint64_t available_kb = 0;
  std::string line;
  // The summary has a few dozen lines; the two wanted come first.
  for (int n = 0; n < 200 && std::getline(in, line); ++n) {
    std::istringstream fields(line);
    std::string key;
    uint64_t value = 0;
    fields >> key >> value;
    if (key == "MemTotal:") total_kb = value;
    if (key == "MemAvailable:") available_kb = value;
  }
  if (total_kb == 0) return {};
  const double used = 1.0 - static_cast<double>(available_kb) / static_cast<double>(total_kb);
  return PhysicalMemoryStatus{.Total = total_kb * 1024,
                              .Load = static_cast<int32_t>(std::nearbyint(100.0 * used))};
}

}  // namespace platform
