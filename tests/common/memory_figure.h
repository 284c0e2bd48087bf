// A smaller machine for the render budget, while a test or a test tool needs one.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "wave_core/wave_budget.h"

// While it lives, the render budget (half the physical memory) is taken from `bytes` of memory
// instead of the machine's, when that is the smaller.
class MemoryFigure {
 public:
  explicit MemoryFigure(uint64_t bytes) { wavecore::Wave_TakeSmallerMemory(bytes); }
  ~MemoryFigure() { wavecore::Wave_TakeSmallerMemory(0); }
  MemoryFigure(const MemoryFigure&) = delete;
  MemoryFigure& operator=(const MemoryFigure&) = delete;
};

// A test tool started with SUITE_MEMORY (bytes) in its environment renders as on a machine of
// that much memory, so a run can be measured against a budget the test machine can afford.
inline void MemoryFigure_FromEnvironment() {
  const char* set = std::getenv("SUITE_MEMORY");
  if (set == nullptr) return;
  char* end = nullptr;
  const unsigned long long bytes = std::strtoull(set, &end, 10);
  if (end != set && *end == '\0') wavecore::Wave_TakeSmallerMemory(bytes);
}
