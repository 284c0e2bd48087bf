// The silence-compacted form of a wave: long runs of zero samples dropped, kept runs remembered.
//
// Sample i is kept when it or the sample before it is not zero, so single zeros between sounds
// and the first zero after a sound stay, and leading zeros and the rest of a zero run go.
#pragma once

#include <cstdint>
#include <vector>

#include "wave_core/wave.h"

namespace wavecore {

// Compacts one channel fed in order, a stretch of positions at a time, so a long channel never
// needs to exist whole: kept sample k goes to dest[k] (from 1), and the runs are collected with
// positions counted from 1 at the first sample fed. dest may be the very array being fed, as a
// kept sample never lands after the place it is fed from; its size is not changed.
class ChannelCompactor {
 public:
  explicit ChannelCompactor(SampleArray& dest) : dest_(dest) {}

  // The next count positions' samples. "Subscript out of range" when dest cannot hold the
  // samples they keep.
  void Feed(const Sample* samples, int64_t count);
  // Samples kept so far.
  int64_t Kept() const { return kept_; }
  // The runs found, into runs (1..run_count, element 0 spare).
  void TakeRuns(NumberedArray<WaveSegType>& runs, int32_t& run_count) const;

 private:
  SampleArray& dest_;
  int64_t fed_ = 0;
  int64_t kept_ = 0;
  bool last_sounds_ = false;  // the last position fed is not 0
  std::vector<WaveSegType> runs_;
};

// Compacts Left always and Right when the wave is stereo, in place; sets Compacted.
// For a mono wave the right runs are left as they were.
void Wave_Compact(WaveType& wave);

// Restores the whole wave in place and clears Compacted; the runs stay and are ignored.
// Runs that do not fit the wave (positions outside 1..Length, out of order, or not adding up to
// the kept samples, as a damaged file can hold) leave an empty wave: Length 0, arrays of
// element 0 only, no runs. Callers take Length below 1 as "no wave".
void Wave_Expand(WaveType& wave);

}  // namespace wavecore
