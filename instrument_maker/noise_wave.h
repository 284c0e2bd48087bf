// The noise generator: noise in a band of the frequency scale around the source's pitch, made as
// a filtered random walk or as sine layers whose frequencies are drawn inside the band.
#pragma once

#include "instrument_maker/generator.h"
#include "platform/random.h"

namespace warpwheel {

// The random walk's stride and bounds.
struct WalkLimits {
  int32_t Step = 0;
  int32_t Top = 0;
  int32_t Bottom = 0;
};

// The walk of the given sample size at PeakPercent of full scale; a PeakPercent below 1 is taken
// as 60 and one above 100 as 100, written back.
WalkLimits RandomWalkLimits(int32_t Bits, int32_t& PeakPercent);

// Samples 1..Total (element 0 is the start) each the one before plus (draw - 0.5) x Step, held
// to Bottom..Top.
void RandomWalk(platform::RandomGenerator& Random, const WalkLimits& Limits, Sample* Samples,
                int32_t Total);

// The 16-band equaliser that tilts the walk from +50 in the lowest band to -44 in the highest.
EqualizerEffectType NoiseTilt();

// The amplitude of each sine layer: PeakPercent of full scale times 1.02 - 0.04 x Layers (a
// Single), so that more layers stay about as loud as fewer.
int32_t NoiseLayerStep(int32_t Bits, int32_t PeakPercent, int32_t Layers);

// The wave of a source of kind 5 (see generator.h for the calling form). Writes into Source:
// Volume (to 100 when below 1), PitchCurve(0) and VolumeCurve(0) (from element 1), the corrected
// FrequencyRange; a NoiseKind of 1 writes the corrected PeakPercent back. The shared random
// generator is reseeded from the source, so the same source always gives the same noise. A
// NoiseKind outside 1..5 is "Subscript out of range" once there is a sample to make; a stop
// gives the empty wave.
WaveType MakeNoiseWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent);

}  // namespace warpwheel
