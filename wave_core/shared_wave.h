// A wave shared by its copies until one of them is changed.
#pragma once

#include "platform/shared_copy.h"
#include "wave_core/wave.h"

namespace wavecore {

// Many notes of a song often prepare the same wave (one source at one pitch, placed forty
// times): their copies share the record and its samples until one of them is changed.
using SharedWave = SharedCopy<WaveType>;

}  // namespace wavecore
