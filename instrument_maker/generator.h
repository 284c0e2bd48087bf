// What the sound-source generators share: one calling form, the source's stereo gains and the
// last step that brings their 32-bit samples under the requested peak.
//
// Every generator is called as
//   WaveType Make...Wave(MakeContext& context, SoundSourceType& Source, double Level,
//                        int32_t Side, int32_t& PeakPercent)
// (the stored-sample generator takes a Speed before PeakPercent) and returns a wave in the
// output format. It records its scaling in SourceTrimPercent and catches no error.
#pragma once

#include <cstdint>
#include <vector>

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/make_context.h"

namespace warpwheel {

// Equal-power stereo placement times Level x Volume / 100; a one-channel wave takes Mono.
struct SourceGains {
  double Left = 0;
  double Right = 0;
  double Mono = 0;
};

// The gains of Source at Side (-10 left .. 10 right); a Volume below 1 is set to 100 first.
SourceGains SourceGainsOf(SoundSourceType& Source, double Level, int32_t Side);

// The 32-bit samples of a generator (1..n in each channel; right empty for mono), each channel
// held in a vector of n + 1 values.
struct GeneratorSamples {
  std::vector<int32_t> Left;
  std::vector<int32_t> Right;
  int32_t Largest = 0;   // over all channels, starting at 0
  int32_t Smallest = 0;  // over all channels, starting at 0

  void Track(int32_t v) {
    if (v > Largest) Largest = v;
    if (v < Smallest) Smallest = v;
  }
};

// How the scale-down factor is held: the graph keeps a Double, the shaped sine a Single.
enum class FactorPrecision { Double, Single };

// The wave in the output format from the samples: when the peak exceeds PeakPercent of full
// scale every sample is scaled down to it and SourceTrimPercent is that factor in percent, else
// 0. A sample beyond 16 bits is "Overflow".
WaveType FinishGeneratorWave(MakeContext& context, const GeneratorSamples& Samples, int32_t n,
                             int32_t PeakPercent, FactorPrecision precision);

}  // namespace warpwheel
