// Small builders for waves in tests.
#pragma once

#include <vector>

#include "wave_core/wave.h"

using namespace wavecore;

// A plain (not compacted) wave with the given samples; an empty right list makes it mono.
WaveType MakeWave(const std::vector<Sample>& left, const std::vector<Sample>& right = {},
                  int32_t bits = 16, int32_t rate = 44100);

// `count` samples of a sine wave, sample i being round(sin(i * step) * amplitude).
std::vector<Sample> SineSamples(int count, double step, double amplitude);

// The samples at positions 1..Upper of an array.
std::vector<Sample> SamplesOf(const SampleArray& channel);
