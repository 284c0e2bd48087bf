// The mixing server's copy of one track and of one of its play positions.
#pragma once

#include <cstdint>
#include <exception>

#include "platform/app_error.h"
#include "platform/numbered_array.h"
#include "wave_core/wave.h"
#include "wave_core/wave_zero_record.h"

namespace blendrick {

using namespace platform;
using namespace wavecore;

struct MixBlockType {
  int32_t PosTicks = 0;  // where the track sounds, in ticks
  int32_t Volume = 0;    // percent
  int32_t Side = 0;      // -100 (left) .. 100 (right)

  bool operator==(const MixBlockType&) const = default;
};

// Three version numbers say what a track needs: a change raises DataVersion; it needs rendering
// while MixedVersion differs from it, and adding into the total while AddedVersion does.
// A default record is all zero, as the spare record 0 is after a reset.
struct MixTrackType {
  WaveType SourceWave = Wave_ZeroRecord();  // as the composer sent it, kept compacted (Source_Held)
  uint8_t Active = 0;                       // 1 = sounds in the total
  int32_t Volume = 0;                       // percent
  int32_t Side = 0;                         // -100 .. 100
  int32_t TrimHeight = 0;                   // clipping height, percent of full scale
  NumberedArray<MixBlockType> Blocks = NumberedArray<MixBlockType>(0);  // from 1
  int32_t BlockCount = 0;
  int32_t DataVersion = 0;
  int32_t MixedVersion = 0;                // the DataVersion MixedWave was rendered from
  WaveType MixedWave = Wave_ZeroRecord();  // compacted, in sample positions of the whole song
  // The share now in the total: MixedWave's record without its samples, which the total reads
  // from MixedWave (unchanged while the share is current); Length 0 = none.
  WaveType AddedWave = Wave_ZeroRecord();
  int32_t AddedVersion = 0;  // the MixedVersion the share was made from
  // Why the render of the present data, or its share in the total, could not be made (an
  // ErrorNumber: beyond the render budget, more than a frame carries, no memory); 0 = it was.
  // Such a track sounds as nothing, and the extraction that would lack it says why instead.
  int32_t MixError = 0;
  // What the other tracks held, in bytes, when the render or share was refused for want of
  // memory; 0 = not refused so. Once they hold less, the track is mixed again.
  uint64_t RefusedBeside = 0;
  // What the render or share refused for want of memory would have held, in bytes; 0 = not
  // refused so. Until the track's next render it counts as held by the track when a refused
  // track weighs what the others hold: the memory a refusal drops is no room for another, so
  // refused tracks do not set each other off again and again.
  uint64_t RefusedWant = 0;

  bool operator==(const MixTrackType&) const = default;
};

// The error number a failed render or share keeps: an AppError's own, and "Out of memory" for
// any other failure (no memory, a size beyond what a container takes).
inline int32_t MixErrorOf(const std::exception& error) {
  if (const auto* known = dynamic_cast<const AppError*>(&error)) return known->Number;
  return static_cast<int32_t>(ErrorNumber::OutOfMemory);
}

}  // namespace blendrick
