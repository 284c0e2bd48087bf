// What one render holds at once, held against the render budget as a whole.
//
// Wave_RequireBudget holds each wave to the budget on its own, so the many waves one render
// keeps (its prepared pieces, their mixes, the result), each within the budget, can add up to
// many times the machine's memory. A RenderBudget counts the bytes of every wave one render
// holds and refuses the one that would take the count past half the physical memory, the bound
// Wave_FitsBudget holds a single wave to; each wave is still held to what a WAVE file holds on
// its own. A refusal raises "Out of memory", as a single wave beyond the budget does, so the
// render fails the same way.
//
// It keeps only its count and holds no wave: a renderer makes one for a render (or keeps one
// with the object that renders), tells it what is held from before with Keep, and passes it to
// where waves are made and let go. One thread at a time.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace wavecore {

class RenderBudget {
 public:
  // On the memory the budget is taken from (Wave_BudgetMemory).
  RenderBudget();
  // On a memory of physical_bytes; 0: not known, so only each wave's own bound applies.
  explicit RenderBudget(uint64_t physical_bytes);

  // Raises "Out of memory" unless a wave of length frames of channels channels in bits-bit
  // samples, held_bytes a position, fits the budget on its own (Wave_FitsBudget) and beside
  // what is held; then counts it as held. For a wave about to be sized.
  void Take(int64_t length, int32_t channels, int32_t bits, int32_t held_bytes = 2);
  // Raises "Out of memory" unless a wave already made (Wave_HeldBytes) fits beside what is
  // held; then counts it as held.
  void Take(const WaveType& wave);
  // Raises "Out of memory" unless bytes more would fit beside what is held; counts nothing. For
  // a render that knows before it starts what it will come to hold.
  void RequireRoom(uint64_t bytes) const;
  // Raises "Out of memory" unless bytes fit beside what is held; then counts them as held. For
  // memory held elsewhere on the render's behalf.
  void TakeBytes(uint64_t bytes);
  // Counts bytes as held without a check: what the render holds from before it began.
  void Keep(uint64_t bytes);
  // Lets go of bytes counted before; the count never goes below 0.
  void Release(uint64_t bytes);
  // Lets go of a wave counted before (Wave_HeldBytes): its bytes, and the wave itself, emptied.
  void LetGo(WaveType& wave);

  // Bytes counted as held.
  uint64_t Held() const { return held_; }
  // The most a render may hold: half the memory; 0 when the memory is not known (no bound).
  uint64_t Limit() const { return limit_; }

 private:
  void Require(uint64_t bytes);

  uint64_t physical_;
  uint64_t limit_;
  uint64_t held_ = 0;
};

// The bytes Take counts for a wave of length frames of channels channels, held_bytes a position:
// length + 1 positions a channel (element 0 included), one channel at least.
uint64_t Wave_CountedBytes(int64_t length, int32_t channels, int32_t held_bytes = 2);

// The bytes a wave's arrays take in memory: its sample arrays and its runs, as allotted.
uint64_t Wave_HeldBytes(const WaveType& wave);

// A wave about to be made, held to a render's budget before it is sized: the routines that make
// waves take one for each wave they make and for their working arrays. With a budget its bytes
// are taken (RenderBudget::Take) when the hold is made and given back when it ends, unless Keep
// hands them on to the wave made, which then counts as held until its owner lets go of it
// (RenderBudget::LetGo). Without a budget the wave is held to Wave_RequireBudget on its own.
class WaveHold {
 public:
  WaveHold(RenderBudget* budget, int64_t length, int32_t channels, int32_t bits,
           int32_t held_bytes = 2);
  ~WaveHold();
  WaveHold(const WaveHold&) = delete;
  WaveHold& operator=(const WaveHold&) = delete;

  // The wave made stays counted, at the bytes it holds (Wave_HeldBytes) in place of those taken.
  void Keep(const WaveType& made);

 private:
  RenderBudget* budget_;
  uint64_t taken_ = 0;
};

// A copy of the wave, held to the budget (WaveHold) before it is made; with a budget it counts
// as held there.
WaveType Wave_HeldCopy(const WaveType& wave, RenderBudget* budget);

}  // namespace wavecore
