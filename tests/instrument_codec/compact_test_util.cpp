// Test signals for the sample-array compressor.
#include "tests/instrument_codec/compact_test_util.h"

#include <cmath>
#include <numbers>
#include <random>

// Fills a 1-based sample array in one pass, computing a value from each position and cutting its
// fraction off on storing. Only noise uses the seed.
SampleArray MakeSignal(Signal signal, int32_t count, uint32_t seed) {
  SampleArray samples(count);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> noise(-32768, 32767);
  for (int32_t k = 1; k <= count; ++k) {
    double v = 0;
    switch (signal) {
      case Signal::Silence:
        break;
      case Signal::Constant:
        v = 1234;
        break;
      case Signal::Sine:
        v = 20000 * std::sin(k * 2 * std::numbers::pi * 440 / 44100.0);
        break;
      case Signal::Noise:
        v = noise(rng);
        break;
      case Signal::Square:
        // Samples 1 to 49 are low, 50 to 99 high, and so on in runs of 50.
        v = (k / 50) % 2 ? 32767 : -32768;
        break;
    }
    samples[k] = static_cast<Sample>(v);
  }
  return samples;
}
