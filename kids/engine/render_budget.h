// What one render holds at once, against the render budget: the stretches it keeps, the step
// waves and track waves it makes and the mix it is making. A song can ask for far more than
// the machine holds (many long audio tracks at the slowest tempo, long sounds on many steps);
// such a render stops with "Out of memory" before it takes the memory, and fails as any other
// render does.
#pragma once

#include <cstdint>

#include "kids/engine/song_model.h"

namespace totloom {

class RenderBudget {
 public:
  // The budget is half of physical_bytes; 0 leaves only each wave's own bound (what a WAVE
  // file holds).
  explicit RenderBudget(uint64_t physical_bytes);
  // The budget of this machine.
  RenderBudget();

  // Raises "Out of memory" unless a wave of length samples in channels channels fits beside
  // what is held.
  void Require(int64_t length, int32_t channels) const;
  // Require, then counts the wave as held.
  void Hold(const WaveType& wave);
  void Release(const WaveType& wave);

  uint64_t HeldBytes() const { return held_; }

 private:
  uint64_t physical_;
  uint64_t held_ = 0;
};

}  // namespace totloom
