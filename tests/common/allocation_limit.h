// A test program's operator new that can be made to fail as an allocation does when memory runs
// out: while a ScopedAllocationLimit lives, any single request above its size throws
// std::bad_alloc. It also counts the bytes its allocations hold, so a test can see the most a
// piece of work held at once. The program's own operator new and delete come with it.
#pragma once

#include <cstddef>

class ScopedAllocationLimit {
 public:
  explicit ScopedAllocationLimit(std::size_t most_bytes);
  ~ScopedAllocationLimit();
  ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
  ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;

 private:
  std::size_t previous_;
};

// The most bytes held at once through this operator new since the last reset, beyond what was
// held at the reset.
void ResetAllocationPeak();
std::size_t AllocationPeak();
