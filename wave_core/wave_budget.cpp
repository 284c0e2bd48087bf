// The render budget.
#include "wave_core/wave_budget.h"

#include <algorithm>
#include <atomic>

#include "platform/app_error.h"
#include "platform/system_facts.h"
#include "wave_core/wave_file.h"

namespace wavecore {

using namespace platform;

namespace {

// Read by the render workers of several threads while a test's main thread sets it.
std::atomic<uint64_t> smaller_memory{0};

}  // namespace

uint64_t Wave_BudgetMemory() {
  // The machine's memory does not change while a program runs.
  static const uint64_t machine = PhysicalMemory().TotalBytes;
  const uint64_t smaller = smaller_memory.load(std::memory_order_relaxed);
  // A machine that does not tell its memory has no bound, which any figure is below.
  if (smaller > 0 && (machine == 0 || smaller < machine)) return smaller;
  return machine;
}

void Wave_TakeSmallerMemory(uint64_t bytes) {
  smaller_memory.store(bytes, std::memory_order_relaxed);
}

bool Wave_FitsBudget(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes,
                     uint64_t physical_bytes) {
  // A format no file holds is counted as the smallest one does, so a length is always bounded.
  if (!WaveFile_DataFits(length, std::max(channels, 1), std::max(bits, 8))) return false;
  if (physical_bytes == 0) return true;
  // The file's bound keeps length x channels below 2^31, so the product stays far inside 64
  // bits.
  const auto held = static_cast<uint64_t>(length + 1) * static_cast<uint64_t>(channels) *
                    static_cast<uint64_t>(held_bytes);
  return held <= physical_bytes / 2;
}

void Wave_RequireBudget(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes) {
  if (!Wave_FitsBudget(length, channels, bits, held_bytes, Wave_BudgetMemory())) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
}

}  // namespace wavecore
