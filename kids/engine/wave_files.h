// RIFF WAVE files of the children's composer, on the wave core's reader and writer.
#pragma once

#include <string>

#include "wave_core/wave.h"

namespace totloom {

using namespace wavecore;

// The wave of a RIFF WAVE file; with header_only, Bits, Channels, SampleRate and Length without
// sample arrays. An empty path, a missing file and a refused format (each refusal shown with its
// message) give NewWave(); a read failure, a data chunk without one whole frame among them, is
// shown titled "Wave file load error" and gives the all-zero record.
WaveType LoadWaveFile(const std::string& path, bool header_only);

// Writes the wave through a temporary file renamed into place, so a failed write keeps the old
// file. Refusals and failures are shown; true when the file was written. The children's waves
// are never compacted, so the wave comes back unchanged.
bool SaveWaveFile(WaveType& wave, const std::string& path);

}  // namespace totloom
