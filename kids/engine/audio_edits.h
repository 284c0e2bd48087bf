// The recorded-audio editor's changes to a wave: cutting out a stretch of samples and making a
// stretch louder or softer.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// Cuts samples first..last (1-based, both included) out of every channel the wave uses: the
// samples after them move up and the wave becomes that much shorter. Raises "Subscript out of
// range" unless 1 <= first <= last <= Length.
void DeleteWaveSamples(WaveType& wave, int32_t first, int32_t last);

// Multiplies samples first..last (1-based, both included) of every channel the wave uses by
// factor, rounded to the nearest whole number (halves to even) and held to the range of the
// wave's sample size. Raises "Subscript out of range" unless 1 <= first <= last <= Length.
void ScaleWaveSamples(WaveType& wave, int32_t first, int32_t last, double factor);

}  // namespace totloom
