// Test signals for the sample-array compressor.
#pragma once

#include <cstdint>

#include "wave_core/wave.h"

using namespace wavecore;

enum class Signal { Silence, Constant, Sine, Noise, Square };

// Samples 1..count of the signal; noise is the same for the same seed.
SampleArray MakeSignal(Signal signal, int32_t count, uint32_t seed = 1);
