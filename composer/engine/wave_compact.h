// The silence-compacted form of a wave: long runs of zero samples dropped, kept runs remembered.
//
// Sample i is kept when it or the sample before it is not zero, so single zeros between sounds
// and the first zero after a sound stay, and leading zeros and the rest of a zero run go.
#pragma once

#include "composer/engine/wave.h"

// Compacts Left always and Right when the wave is stereo, in place; sets Compacted.
// For a mono wave the right runs are left as they were.
void Wave_Compact(WaveType& wave);

// Restores the whole wave in place and clears Compacted; the runs stay and are ignored.
// Runs that do not fit the wave (positions outside 1..Length, out of order, or not adding up to
// the kept samples, as a damaged file can hold) leave an empty wave: Length 0, arrays of
// element 0 only, no runs. Callers take Length below 1 as "no wave".
void Wave_Expand(WaveType& wave);
