// The benchmark program's operator new and delete, counting the heap in use.
#include "bench/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Take and Give stand behind all the new and delete operators below and keep two shared counters:
// the bytes in use and their highest total since the last reset. Both measure a block with
// malloc_usable_size, so freeing it subtracts exactly what allocating it added.
std::atomic<uint64_t> in_use{0};
std::atomic<uint64_t> most{0};

void* Take(std::size_t size) {
  // malloc(0) may return null, which the next line would take for a failure.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  const uint64_t now = in_use += malloc_usable_size(memory);
  uint64_t seen = most.load();
  // A failed exchange reloads seen with the current peak, so the loop ends once another thread has
  // stored a higher one.
  while (now > seen && !most.compare_exchange_weak(seen, now)) {
  }
  return memory;
}

void Give(void* memory) {
  if (memory == nullptr) return;
  // The size has to be read while the block is still allocated.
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

void HeapPeak_Count(benchmark::State& state, uint64_t out_bytes, uint64_t peak_bytes,
                    const char* held_name, uint64_t held_bytes) {
  constexpr double kMB = 1 << 20;
  const auto out = static_cast<double>(out_bytes);
  state.counters["out_MB"] = out / kMB;
  state.counters["peak_MB"] = static_cast<double>(peak_bytes) / kMB;
  state.counters["peak_x_out"] = static_cast<double>(peak_bytes) / out;
  state.counters[held_name] = static_cast<double>(held_bytes) / out;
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
