// The extractor's WAVE writer: a 44-byte header and the samples, uncompressed PCM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "wave_core/wave.h"

namespace decantor {

using namespace platform;
using namespace wavecore;

// A WAVE file written in pieces as its frames come, so a long wave never needs to be held
// whole. Only 1 or 2 channels, 11025, 22050, 44100 or 48000 samples per second and 8 or 16 bits
// are written. The file is written beside its path under another name and renamed into place
// by Finish, so a failed or abandoned write leaves any old file as it was and no partial file.
// Every problem is shown as a message here; a writer that failed takes nothing more.
class WaveFileWriter {
 public:
  // Checks the path and the format, and starts the file with its header.
  bool Open(int32_t bits, int32_t channels, int32_t sample_rate, const std::string& path);
  // Appends `count` frames of samples (left and right in turn for two channels). An 8-bit
  // sample outside -128..127, or a file that would pass the size a WAVE file can give, is a
  // write error.
  bool Append(const Sample* samples, int32_t count);
  // Writes the two size fields and puts the file in place.
  bool Finish();
  // Drops the file: the old one stays.
  void Abandon();

 private:
  bool Fail(const std::string& description);
  bool Flush();

  std::optional<ReplacingFile> file_;  // while a file is being written
  int32_t bits_ = 16;
  int32_t channels_ = 1;
  int64_t frames_ = 0;
  std::vector<char> piece_;  // bytes gathered for the next write
};

// Writes frames 1..Length of the wave (Right only for two channels) as a RIFF WAVE file at
// path through WaveFileWriter; a wave of Length 0 is refused with its own message.
bool WriteWaveFile(const WaveType& wave, const std::string& path);

}  // namespace decantor
