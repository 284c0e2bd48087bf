// How much memory the machine has.
#pragma once

#include <cstdint>

namespace platform {

// Total physical memory in bytes.
int64_t TotalPhysicalMemory();

}  // namespace platform
