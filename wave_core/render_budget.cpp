// The render budget of a whole render.
#include "wave_core/render_budget.h"

#include <algorithm>

#include "platform/app_error.h"
#include "wave_core/wave_budget.h"

namespace wavecore {

using namespace platform;

// Counts the bytes one render holds and throws "Out of memory" before a checked take would pass
// half the physical memory. Checked takes go through Require, which tests the room and then adds
// to held_, while Keep adds untested and Release subtracts. A WaveHold takes a computed size
// before its wave is made, then either swaps it for the allotted size or gives it back when it
// ends.
RenderBudget::RenderBudget() : RenderBudget(Wave_BudgetMemory()) {}

RenderBudget::RenderBudget(uint64_t physical_bytes)
    : physical_(physical_bytes), limit_(physical_bytes / 2) {}

// Taken for a wave within the budget on its own (Wave_FitsBudget), so the product stays far
// inside 64 bits.
uint64_t Wave_CountedBytes(int64_t length, int32_t channels, int32_t held_bytes) {
  // 1000 frames in two channels at 2 bytes count 1001 * 2 * 2 = 4004 bytes.
  return static_cast<uint64_t>(std::max<int64_t>(length + 1, 0)) *
         static_cast<uint64_t>(std::max(channels, 1)) *
         static_cast<uint64_t>(std::max(held_bytes, 0));
}

void RenderBudget::Take(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes) {
  if (!Wave_FitsBudget(length, channels, bits, held_bytes, physical_)) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
  Require(Wave_CountedBytes(length, channels, held_bytes));
}

void RenderBudget::Take(const WaveType& wave) {
  Require(Wave_HeldBytes(wave));
}

void RenderBudget::RequireRoom(uint64_t bytes) const {
  // The first test keeps limit_ - bytes from wrapping below zero. With a limit of 100 and 60 held,
  // 40 more passes and 41 throws.
  if (limit_ != 0 && (bytes > limit_ || held_ > limit_ - bytes)) {
    throw AppError(ErrorNumber::OutOfMemory);
  }
}

void RenderBudget::TakeBytes(uint64_t bytes) {
  Require(bytes);
}

void RenderBudget::Keep(uint64_t bytes) {
  held_ += bytes;
}

void RenderBudget::Release(uint64_t bytes) {
  held_ -= std::min(bytes, held_);
}

void RenderBudget::LetGo(WaveType& wave) {
  // Measured first, since emptying the wave drops the capacities this reads.
  Release(Wave_HeldBytes(wave));
  wave = WaveType();
}

void RenderBudget::Require(uint64_t bytes) {
  RequireRoom(bytes);
  held_ += bytes;
}

uint64_t Wave_HeldBytes(const WaveType& wave) {
  return (wave.Left.Capacity() + wave.Right.Capacity()) * sizeof(Sample) +
         (wave.LeftSegs.Capacity() + wave.RightSegs.Capacity()) * sizeof(WaveSegType);
}

WaveHold::WaveHold(RenderBudget* budget, int64_t length, int32_t channels, int32_t bits,
                   int32_t held_bytes)
    : budget_(budget) {
  if (budget_ == nullptr) {
    Wave_RequireBudget(length, channels, bits, held_bytes);
    return;
  }
  budget_->Take(length, channels, bits, held_bytes);
  taken_ = Wave_CountedBytes(length, channels, held_bytes);
}

WaveHold::~WaveHold() {
  // Gives back the full take if making the wave threw, and nothing after Keep, which zeroes
  // taken_.
  if (budget_ != nullptr) budget_->Release(taken_);
}

void WaveHold::Keep(const WaveType& made) {
  if (budget_ == nullptr) return;
  budget_->Release(taken_);
  budget_->Keep(Wave_HeldBytes(made));
  taken_ = 0;
}

WaveType Wave_HeldCopy(const WaveType& wave, RenderBudget* budget) {
  WaveHold hold(budget, wave.Length, wave.Channels, wave.Bits);
  WaveType copy = wave;
  hold.Keep(copy);
  return copy;
}

}  // namespace wavecore
