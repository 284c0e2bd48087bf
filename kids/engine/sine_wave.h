// The default beep that stands in for a step without a usable beat.
#pragma once

#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// 0.2 seconds in the song format of a tone gliding from 650 Hz up to 700 Hz at 70 % of full
// scale, fading linearly to 0 at its last sample; the right channel copies the left. A failure
// is shown titled "Generate Sine Error" and gives NewWave().
WaveType MakeSineWave();

}  // namespace totloom
