// What the children's benchmarks share: a child's own beat and the long tune's steps.
#pragma once

#include <cstdint>

#include "kids/engine/song_model.h"

namespace totloom {

// `seconds` of a voice-like stereo sound in the song's format, as a child's recording might be.
WaveType VoiceBeat(int32_t seconds);
// Step s (1..64) of the long tune the tune editor makes: no two steps alike in pitch, duration
// or volume.
void SetLongTuneStep(KidsStepType& step, int32_t s);

}  // namespace totloom
