// A smaller machine for the render budget while a test needs one.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// While it lives, the render budget (half the physical memory) is taken from `bytes` of memory
// instead of the machine's: the test build reads SUITE_MEMORY each time the budget is asked.
class MemoryFigure {
 public:
  explicit MemoryFigure(uint64_t bytes) {
    ::setenv("SUITE_MEMORY", std::to_string(bytes).c_str(), 1);
  }
  ~MemoryFigure() { ::unsetenv("SUITE_MEMORY"); }
  MemoryFigure(const MemoryFigure&) = delete;
  MemoryFigure& operator=(const MemoryFigure&) = delete;
};
