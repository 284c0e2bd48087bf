// The equaliser's cascade of moving averages over one channel, worked in chunks so that memory
// does not grow with the channel's length.
#pragma once

#include <cstdint>
#include <memory>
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
// its gain, from the lowest up. A chunk of output plus the sum of all half windows on each side
// gives exactly what the whole channel at once would give.
class ChannelEqualizer {
 public:
  ChannelEqualizer(const std::vector<EqualizerBand>& bands, CascadeRules rules);

  // Works positions 1..length of x into y (both 1-based).
  void Run(const Sample* x, Sample* y, int64_t length);

 private:
  void RunChunk(const Sample* x, Sample* y, int64_t length, int64_t first, int64_t last);
  int32_t& In(int64_t position) { return input_[static_cast<std::size_t>(position - base_)]; }

  std::vector<EqualizerBand>
      stages_;  // from the highest band down; bands without a window left out
  CascadeRules rules_;
  int64_t chunk_ = 0;   // output positions per chunk
  int64_t reach_ = 0;   // sum of the half windows: how far a chunk's values look to each side
  int64_t widest_ = 0;  // the largest half window: room for the margins at the wave's ends
  int64_t base_ = 0;    // position held at element 0 of the buffers
  std::vector<int64_t> carried_;  // per stage, the difference its first sum carries
  std::vector<int32_t> input_;
  std::vector<int32_t> output_;
  // Per stage, the band's values over the chunk and its reach. Each value a chunk reads is
  // written first, so the table is left uncleared.
  std::unique_ptr<int32_t[]> table_;
  std::size_t table_stride_ = 0;  // values per stage
  std::vector<int32_t> mix_;      // a block of the bands' sum
  std::vector<int64_t> sums_;     // a block of one stage's running sums
};

}  // namespace wavecore
