// The children's render budget.
#include "kids/engine/render_budget.h"

#include <algorithm>

#include "platform/app_error.h"
#include "platform/system_facts.h"
#include "wave_core/wave_budget.h"

namespace totloom {

using namespace platform;

namespace {

// The bytes a wave of length samples holds: positions 0..length of each channel it uses.
uint64_t WaveBytes(int64_t length, int32_t channels) {
  return static_cast<uint64_t>(std::max<int64_t>(length, 0) + 1) *
         static_cast<uint64_t>(std::clamp(channels, 1, 2)) * sizeof(Sample);
}

}  // namespace

RenderBudget::RenderBudget(uint64_t physical_bytes) : physical_(physical_bytes) {}

RenderBudget::RenderBudget() {
  // The machine's memory does not change while a program runs.
  static const uint64_t physical_bytes = PhysicalMemory().TotalBytes;
  physical_ = physical_bytes;
}

void RenderBudget::Require(int64_t length, int32_t channels) const {
  // The wave alone, as every render's wave is held; then beside what the render holds.
  const bool fits = wavecore::Wave_FitsBudget(length, channels, 16, sizeof(Sample), physical_) &&
                    (physical_ == 0 || held_ + WaveBytes(length, channels) <= physical_ / 2);
  if (!fits) throw AppError(ErrorNumber::OutOfMemory);
}

void RenderBudget::Hold(const WaveType& wave) {
  Require(wave.Length, wave.Channels);
  held_ += WaveBytes(wave.Length, wave.Channels);
}

void RenderBudget::Release(const WaveType& wave) {
  held_ -= std::min(held_, WaveBytes(wave.Length, wave.Channels));
}

}  // namespace totloom
