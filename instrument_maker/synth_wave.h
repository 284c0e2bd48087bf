// The synth generator: the sound drawn one pitch cycle at a time from the cycle shapes of its
// parts, a main layer and an inner layer of shorter segments, the parts placed on the timeline
// and cross-faded or switched (pattern modes) or played in turn (sequence mode).
#pragma once

#include "instrument_maker/generator.h"

namespace warpwheel {

// The wave of a source of kind 3 (see generator.h for the calling form); at least Total samples
// long, longer when the last cycle runs past Total. Writes into Source: Volume (to 100 when
// below 1), PitchCurve(0) and VolumeCurve(0) (from element 1), the corrected FrequencyRange. A
// SynthMode other than 0, 1 or 2 gives silence. Parts in a pattern mode that none places on time
// points 1..200 give the "Pattern Position Invalid" message and a wave whose every field is 0. A
// part index of 0 or beyond the parts (the intro of a pattern without a part on time point 0), a
// shape index beyond the shapes, and a negative cycle length are "Subscript out of range"; inner
// length weights adding up to 0 are "Division by zero"; a stop gives the empty wave.
WaveType MakeSynthWave(MakeContext& context, SoundSourceType& Source, double Level, int32_t Side,
                       int32_t& PeakPercent);

}  // namespace warpwheel
