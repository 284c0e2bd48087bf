// The test program's operator new and delete, with a limit on a single request.
#include "tests/common/allocation_limit.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Puts the program's plain operator new and delete on malloc and free, refusing a single request
// above limit and keeping a running total of the bytes held. Counted adds a block's usable size
// and raises the peak; Free takes the same size off again. The state is shared by the whole
// process and atomic, so threads may allocate at once. The starting limit refuses nothing.
std::atomic<std::size_t> limit{std::numeric_limits<std::size_t>::max()};
// Bytes held now, the most held since the reset, and what was held at the reset.
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> base{0};

void* Counted(void* memory) {
  if (memory == nullptr) return nullptr;
  const std::size_t now = held += malloc_usable_size(memory);
  std::size_t seen = peak.load();
  // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
  // has stored one at least as high.
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return memory;
}

void Free(void* memory) {
  // The size must be read while the block still exists.
  if (memory != nullptr) held -= malloc_usable_size(memory);
  std::free(memory);
}

}  // namespace

void ResetAllocationPeak() {
  base = held.load();
  peak = base.load();
}

std::size_t AllocationPeak() {
  return peak.load() - base.load();
}

ScopedAllocationLimit::ScopedAllocationLimit(std::size_t most_bytes)
    : previous_(limit.exchange(most_bytes)) {}

ScopedAllocationLimit::~ScopedAllocationLimit() {
  // Puts back the limit found at construction, so scopes can nest.
  limit = previous_;
}

void* operator new(std::size_t size) {
  if (size > limit.load()) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for a failure, so zero becomes one byte.
  if (void* memory = Counted(std::malloc(size == 0 ? 1 : size))) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (size > limit.load()) return nullptr;
  return Counted(std::malloc(size == 0 ? 1 : size));
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return operator new(size, nothrow);
}

void operator delete(void* memory) noexcept {
  Free(memory);
}

void operator delete[](void* memory) noexcept {
  Free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  Free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  Free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}
