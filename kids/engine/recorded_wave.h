// The finished recording: the process-wide wave that carries it from the recording dialog to the
// track command, and the reading of the two capture files into it.
#pragma once

#include <string>

#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// Process-wide: 16-bit stereo at 44100 samples per second once the dialog is prepared; every
// index from 0 to Length holds a sample.
extern WaveType RecordedWave;

// Reads the capture files (raw signed 16-bit little-endian samples, one file per channel) into
// wave: Length is the left file's sample count minus one; a right file that is missing or
// shorter than one sample repeats the left channel, a shorter one is padded with silence, a
// longer one cut. False, with wave unchanged, when the left file is missing, holds fewer than 2
// bytes, is too long for a wave or cannot be read.
bool ReadCaptureFiles(const std::string& left_path, const std::string& right_path, WaveType& wave);

}  // namespace totloom
