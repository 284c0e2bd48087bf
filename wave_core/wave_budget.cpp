// The render budget.
#include "wave_core/wave_budget.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app_error.h"
#include "platform/system_facts.h"
#include "wave_core/wave_file.h"

namespace wavecore {

using namespace platform;

uint64_t Wave_BudgetMemory() {
  // The machine's memory does not change while a program runs.
  static const uint64_t machine = PhysicalMemory().TotalBytes;
#ifdef SUITE_TEST_BUILD
  if (const char* set = std::getenv("SUITE_MEMORY")) {
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(set, &end, 10);
    if (end != set && *end == '\0' && bytes > 0) return bytes;
  }
#endif
  return machine;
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
