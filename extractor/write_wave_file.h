// The extractor's WAVE writer: a 44-byte header and the samples, uncompressed PCM.
#pragma once

#include <string>

#include "wave_core/wave.h"

namespace decantor {

using namespace wavecore;

// Writes frames 1..Length of the wave (Right only for two channels) as a RIFF WAVE file at
// path. Only 1 or 2 channels, 11025, 22050, 44100 or 48000 samples per second and 8 or 16 bits
// are written. The file is written beside path under another name and renamed into place, so
// a failed write leaves any old file as it was and no partial file. Every problem is shown as a
// message here; the result says whether the file was written.
bool WriteWaveFile(const WaveType& wave, const std::string& path);

}  // namespace decantor
