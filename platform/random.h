// Seedable generator of uniform fractions in [0, 1).
//
// Reseeding with a number gives the same sequence every time. Reseeding "from the clock"
// asks the generator's clock, which tests replace to make such runs repeatable.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class RandomGenerator {
 public:
  using Clock = std::function<double()>;  // seconds, any origin

  RandomGenerator();

  // The next fraction in [0, 1), as a 32-bit float. Inline: the sample loops draw at every
  // sample.
  float Next() {
    state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & kMask;
    return static_cast<float>(state_) / static_cast<float>(kMask + 1);
  }
  // Restarts the sequence from a seed of our choosing.
  void Seed(double seed);
  // Restarts the sequence from the clock.
  void Randomize();
  void SetClock(Clock clock);

 private:
  static constexpr uint32_t kMask = 0xFFFFFF;  // the state's 24 bits

  uint32_t state_;
  Clock clock_;
};

// The process-wide generator that the programs' routines share.
RandomGenerator& SharedRandom();

}  // namespace platform
