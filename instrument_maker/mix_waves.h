// Placing waves on one time line and combining them in 32-bit columns: the mix of an instrument's
// sound sources and of an echo's repeats.
#pragma once

#include "instrument_maker/make_context.h"

namespace warpwheel {

// One wave's place, weights and balance in a mix.
struct MixEntryType {
  float StartSeconds = 0;    // where the wave starts in the mix
  float AddWeight = 0;       // weight with which the wave is added; 0 or less: not added
  float Balance = 0;         // a stereo wave: left gain 1 - Balance, right gain 1 + Balance
  float MultiplyWeight = 0;  // weight with which its magnitude multiplies the mix; 0 or less: none
  int32_t WaveNo = 0;        // index of its wave; 0 or less: the entry's own index
};

// Mixes Waves (1..) as Entries (1..) place them, in the format of the first sounding added wave.
// Every added wave that sounds must have that format, else the "Format is different to mix"
// message and the empty wave; waves of no length take no part. The columns live in memory when
// ten times their number is below MemoryBudget, else in files after the "Low Memory" message.
// Clipping mode cuts the sum at PeakPercent of full scale (1..100, else 100); normalising mode
// scales it down to that and sets MixTrimPercent. Waves without runs get one run per channel in
// place. A stop gives the empty wave.
WaveType MixWaves(MakeContext& context, NumberedArray<WaveType>& Waves,
                  const NumberedArray<MixEntryType>& Entries, bool Normalise, int32_t PeakPercent,
                  bool CompactResult, bool ShowProgress);

// Removes the silent stretches of a finished wave: its runs and kept samples, in place.
void CompactWave(WaveType& Wave);

}  // namespace warpwheel
