// The equaliser's cascade of moving averages over one channel, streamed so that memory does not
// grow with the channel's length.
#pragma once

#include <cstdint>
#include <vector>

#include "wave_core/wave.h"

namespace wavecore {

// One band of an equaliser at a sample rate.
struct EqualizerBand {
  int32_t Frequency = 0;   // hertz; the bands run evenly on a log scale from 20 to 20000
  int32_t HalfWindow = 0;  // samples; the band's moving average spans twice this, about one
                           // period of its frequency. 0: the band does nothing.
  float Gain = 1;          // 1.03 to the power of the band's level
};

// Where the programs' equalisers differ.
struct CascadeRules {
  // The sum is held to +-FullScale after the smoothed remainder and after every band.
  int32_t FullScale = 32767;
  // Each band's first running sum counts its first input value once more and its value at the
  // half window once less than the window holds, and carries that difference through every
  // later window of the band (the instrument maker's sums).
  bool CarryFirstSum = false;
  // A sum beyond a Long is "Overflow" rather than held to full scale.
  bool LongOverflowIsError = false;
};

// Splits a channel into bands by a cascade of moving averages, from the highest band down, each
// band's input repeated outward at the channel's two ends, and adds the bands back, each times
// its gain, from the lowest up. The channel streams through the stages a stretch at a time: each
// stage's running sum goes on from one stretch to the next, and each signal of the cascade is
// held only from what its stage or the mix has yet to read, so the values worked on stay in the
// processor's caches and memory does not grow with the channel's length.
class ChannelEqualizer {
 public:
  ChannelEqualizer(const std::vector<EqualizerBand>& bands, CascadeRules rules);

  // Works positions 1..length of x into y (both 1-based).
  void Run(const Sample* x, Sample* y, int64_t length);

 private:
  // A signal of the cascade over a sliding stretch of positions: the channel as the first
  // stage's input, each stage's averages as the next one's, the last ones as what is left below
  // the lowest band. A stage's input is repeated outward over its half window at both ends.
  struct Held {
    std::vector<int32_t> values;
    int64_t base = 0;       // position held at element 0
    int64_t top = 0;        // the highest position written, with the end's repeats
    bool complete = false;  // every position written, and the end's repeats
    int32_t* At(int64_t position) { return values.data() + (position - base); }
  };

  // How far a signal is repeated beyond the channel's ends: its stage's half window, and none
  // for what is left below the lowest band.
  int64_t Repeat(std::size_t signal) const;
  void Slide(int64_t highest, int64_t mixed);
  void Written(std::size_t signal, int64_t first, int64_t last, int64_t length);
  void Advance(std::size_t s, int64_t length);
  int64_t Mix(Sample* y, int64_t mixed, int64_t length);

  std::vector<EqualizerBand>
      stages_;  // from the highest band down; bands without a window left out
  CascadeRules rules_;
  int64_t widest_ = 0;         // the largest half window
  int64_t room_ = 0;           // positions a signal holds
  std::vector<Held> signals_;  // the channel, then each stage's averages
  std::vector<int64_t> next_;  // per stage, the next position it averages
  std::vector<int64_t> sum_;   // per stage, its running sum over the window before that
  std::vector<double> mix_;    // a block of the bands' sum, whole numbers
  std::vector<int64_t> sums_;  // a block of one stage's running sums
};

}  // namespace wavecore
