// The test program's operator new and delete, counting the largest request.
#include "tests/composer/files/largest_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the program's global operator new and delete and keeps the largest size asked for since
// the last reset in one atomic shared by all threads. A size is noted before memory is obtained,
// so a request that then fails counts too.
std::atomic<std::size_t> largest{0};

}  // namespace

void ResetLargestAllocation() {
  largest = 0;
}

std::size_t LargestAllocation() {
  return largest;
}

void* operator new(std::size_t size) {
  std::size_t seen = largest.load();
  // A failed exchange reloads seen, so the loop ends once this size is stored or a size at least
  // as large is found.
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
  // malloc(0) may return null, which would look like a failure here.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
