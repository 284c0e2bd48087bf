// The benchmark program's operator new and delete, counting the heap in use.
#include "bench/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> in_use{0};
std::atomic<uint64_t> most{0};

void* Take(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  const uint64_t now = in_use += malloc_usable_size(memory);
  uint64_t seen = most.load();
  while (now > seen && !most.compare_exchange_weak(seen, now)) {
  }
  return memory;
}

void Give(void* memory) {
  if (memory == nullptr) return;
  in_use -= malloc_usable_size(memory);
  std::free(memory);
}

}  // namespace

namespace songloom {

void HeapPeak_Reset() {
  most = in_use.load();
}

uint64_t HeapPeak_InUse() {
  return in_use;
}

uint64_t HeapPeak_Most() {
  return most;
}

}  // namespace songloom

void* operator new(std::size_t size) {
  return Take(size);
}

void* operator new[](std::size_t size) {
  return Take(size);
}

void operator delete(void* memory) noexcept {
  Give(memory);
}

void operator delete[](void* memory) noexcept {
  Give(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  Give(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  Give(memory);
}
