// Placing waves on one timeline and mixing them into one wave in the output format.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/numbered_array.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave.h"

namespace wavecore {

using namespace platform;

// One placement of a wave on the mix's timeline: sample k of wave WaveNo lands at position
// Start + k of the mix.
struct WavePlaceType {
  int32_t Start = 0;   // sample offset, 0 or more
  int32_t WaveNo = 0;  // position of the wave in the list handed to Wave_Mix

  bool operator==(const WavePlaceType&) const = default;
};

// Mixes every placement (elements 1..Upper of places; element 0 is ignored) of the waves
// (elements 1..Upper) into out, in the output format. Each wave that holds samples is first
// prepared in place: expanded, brought to the mix's channel count, converted to the output
// format and, for a side other than 0, panned; so the caller's waves come back changed. The
// mix is stereo when the output is stereo and a wave is stereo or side is not 0; with mono
// output side is ignored. Samples are scaled by volume / 100 (single precision) and summed,
// then clipped once at trim_height % of full scale (0 gives silence). out is overwritten
// except for its run lists. A placement with a negative Start drops the samples that would
// land before position 1; a WaveNo outside the list raises "Subscript out of range"; a mix
// longer than 32 bits can number raises "Overflow", and one that would pass the render budget
// (wave_budget.h) "Out of memory", both before the mix is sized.
// out must not be one of the waves.
void Wave_Mix(NumberedArray<WaveType>& waves, const NumberedArray<WavePlaceType>& places,
              int32_t volume, int32_t side, int32_t trim_height, WaveType& out,
              const WaveFormat& format);

// How many channels a mix has.
enum class MixChannelRule {
  FromWaves,     // Wave_Mix's rule above
  AlwaysStereo,  // two, whatever the waves and the format hold
};

// The waves of a mix by reference: elements 1..Upper (element 0 as Wave_Mix has it); an empty
// reference counts as a wave of Length 0.
using WaveRefs = NumberedArray<const WaveType*>;

// Wave_Mix that changes none of the waves: those that need preparing are prepared in copies that
// last as long as the mix is made, and the others are read where they lie. For the callers that
// keep their waves, this saves a copy of each; element 0 is never prepared. With a budget, each
// copy and the mix are taken from it before they are sized; the copies are let go of when the
// mix is made, and the mix counts as held there.
void Wave_MixRefs(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places, int32_t volume,
                  int32_t side, int32_t trim_height, WaveType& out, const WaveFormat& format,
                  MixChannelRule rule = MixChannelRule::FromWaves, RenderBudget* budget = nullptr);

// Whether a mix in `channels` channels at `side` prepares a copy of wave (one compacted, in
// another format, panned, or in a channel count other than the mix's and not mono); a wave it
// does not prepare is read where it lies, a mono one added to both sides of a stereo mix.
bool Wave_MixPrepares(const WaveType& wave, int32_t channels, int32_t side,
                      const WaveFormat& format);

// A mix inside a mix: its places are summed at volume 100 and limited at TrimHeight % of full
// scale, as a mix of their own would be, and that mix (ending with its last placed sample) is
// placed at Start of the outer mix.
struct WaveGroupType {
  int32_t Start = 0;
  NumberedArray<WavePlaceType> Places;  // elements 1..Upper, naming waves of the outer mix's list
  int32_t TrimHeight = 100;
};

// Wave_MixRefs whose mix also holds groups. Each group is mixed stretch by stretch beside the
// outer mix, so no group's own mix is ever held whole; with side 0 the result is the same as
// mixing each group into a wave, then placing that wave after the places (with side not 0 the
// groups' waves are panned one by one, as the outer mix prepares them).
void Wave_MixRefsGrouped(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places,
                         const std::vector<WaveGroupType>& groups, int32_t volume, int32_t side,
                         int32_t trim_height, WaveType& out, const WaveFormat& format,
                         MixChannelRule rule, RenderBudget* budget = nullptr);

}  // namespace wavecore
