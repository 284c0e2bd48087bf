// The render budget of a whole render.
#include "wave_core/render_budget.h"

#include <algorithm>

#include "platform/app_error.h"
#include "platform/system_facts.h"
#include "wave_core/wave_budget.h"

namespace wavecore {

using namespace platform;

namespace {

uint64_t MachineMemory() {
  // The machine's memory does not change while a program runs.
  static const uint64_t physical_bytes = PhysicalMemory().TotalBytes;
  return physical_bytes;
}

}  // namespace

RenderBudget::RenderBudget() : RenderBudget(MachineMemory()) {}

RenderBudget::RenderBudget(uint64_t physical_bytes)
    : physical_(physical_bytes), limit_(physical_bytes / 2) {}

void RenderBudget::Take(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes) {
  if (!Wave_FitsBudget(length, channels, bits, held_bytes, physical_)) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
  // Within the budget on its own, so the product stays far inside 64 bits.
  Require(static_cast<uint64_t>(length + 1) * static_cast<uint64_t>(std::max(channels, 1)) *
          static_cast<uint64_t>(std::max(held_bytes, 0)));
}

void RenderBudget::Take(const WaveType& wave) {
  Require(Wave_HeldBytes(wave));
}

void RenderBudget::Keep(uint64_t bytes) {
  held_ += bytes;
}

void RenderBudget::Release(uint64_t bytes) {
  held_ -= std::min(bytes, held_);
}

void RenderBudget::Require(uint64_t bytes) {
  if (limit_ != 0 && (bytes > limit_ || held_ > limit_ - bytes)) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
  held_ += bytes;
}

uint64_t Wave_HeldBytes(const WaveType& wave) {
  return (wave.Left.Capacity() + wave.Right.Capacity()) * sizeof(Sample) +
         (wave.LeftSegs.Capacity() + wave.RightSegs.Capacity()) * sizeof(WaveSegType);
}

}  // namespace wavecore
