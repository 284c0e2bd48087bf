// A 24-bit linear congruential generator: small, fast and exactly repeatable from a seed.
#include "platform/random.h"

#include <bit>
#include <chrono>
#include <utility>

namespace platform {

namespace {

constexpr uint32_t kInitial = 0x50000;

double SecondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  return static_cast<double>(duration_cast<microseconds>(now % hours(24)).count()) / 1e6;
}

}  // namespace

RandomGenerator::RandomGenerator() : state_(kInitial), clock_(SecondsSinceMidnight) {}

void RandomGenerator::Seed(double seed) {
  // Fold every bit of the number into the 24-bit state so nearby seeds differ.
  const uint64_t bits = std::bit_cast<uint64_t>(seed);
  const uint32_t folded = static_cast<uint32_t>(bits ^ (bits >> 24) ^ (bits >> 48));
  state_ = (folded ^ kInitial) & kMask;
}

void RandomGenerator::Randomize() {
  Seed(clock_());
}

void RandomGenerator::SetClock(Clock clock) {
  clock_ = std::move(clock);
}

RandomGenerator& SharedRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace platform
