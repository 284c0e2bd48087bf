// RIFF WAVE files to and from the wave record, and the default wave.
//
// The file as written: "RIFF", size, "WAVE", a 16-byte "fmt " chunk (PCM, channels, rate, byte
// rate, frame bytes, bits), then "data" with frame bytes x Length bytes of samples, frame by
// frame, left before right. 8-bit samples are stored unsigned (the value + 128), 16-bit samples
// signed little-endian. Every message goes through ShowMessage with an OK button and no icon.
#pragma once

#include <cstdint>
#include <string>

#include "wave_core/wave.h"

namespace wavecore {

// Reads the wave at path. header_only 0 reads the samples; any other value gives Bits,
// Channels, SampleRate and Length (frames) without sample arrays and without reading the data.
// The chunks are walked to find "fmt " and "data" (ids compared without regard to case); a file
// without a recognisable "fmt " chunk has its format read where the canonical header keeps it.
// Accepted: 1 or 2 channels (the low byte of the field), 11025, 22050 or 44100 Hz, 8 or 16 bits
// (the low byte); the format tag is not examined. A data count that runs past the end of the
// file reads the frames present. Every refusal returns the all-zero record (Length 0): silently
// for an empty path or a missing file, otherwise after a message titled "Error Loading " /
// "Failed Loading " + path, or "Wave file load error" for a read failure.
WaveType Wave_ReadFile(const std::string& path, int16_t header_only);

// The sample rates a WAVE file is read and written with: 11025, 22050 and 44100.
bool Wave_IsFileRate(int32_t rate);

// Where a program's reader differs from the composer's: what a missing file or a refused format
// gives, and whether a data chunk without one whole frame is a read failure ("Wave file load
// error", the all-zero record) instead of an empty wave.
struct WaveReadRules {
  WaveType Refused;                 // the composer's: the all-zero record
  bool WholeFrameRequired = false;  // checked only when the samples are read
};
WaveType Wave_ReadFile(const std::string& path, int16_t header_only, const WaveReadRules& rules);

// Writes the wave to path as a canonical 44-byte-header file, through a temporary file in the
// same folder renamed into place: a failed write leaves an old file at path intact. A compacted
// wave is expanded in place first. Refusals and failures are shown as messages and give false.
bool Wave_WriteFile(WaveType& wave, const std::string& path);

// True when Wave_WriteFile can write the wave: its format is one it writes (8 or 16 bits, 1 or 2
// channels, 11025, 22050 or 44100 samples per second) and the data and RIFF sizes of its Length
// frames fit the file's 32-bit size fields.
bool Wave_FitsWaveFile(const WaveType& wave);

// True when length frames of channels channels of bits-bit samples fit the file's data chunk
// and RIFF size fields.
bool WaveFile_DataFits(int64_t length, int32_t channels, int32_t bits);

// The program folder's "Default.wav" in its own format when it holds a wave, else
// Wave_MakeDefault(format). Nothing is kept between calls.
WaveType Wave_LoadDefault(const WaveFormat& format);

// A short click in format: about 6 ms of a tone gliding down exponentially from
// 3000 Hz to 1200 Hz while its level falls linearly from 70 % of full scale to zero.
WaveType Wave_MakeDefault(const WaveFormat& format);

}  // namespace wavecore
