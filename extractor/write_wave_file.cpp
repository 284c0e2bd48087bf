// Building the RIFF WAVE image of a wave and writing it into place.
#include "extractor/write_wave_file.h"

#include <cstdint>
#include <limits>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"

namespace {

constexpr int32_t kHeaderBytes = 44;

void PutLittleEndian(std::string& bytes, std::size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool FormatKnown(const WaveType& wave) {
  const bool rate_known = wave.SampleRate == 11025 || wave.SampleRate == 22050 ||
                          wave.SampleRate == 44100 || wave.SampleRate == 48000;
  return (wave.Channels == 1 || wave.Channels == 2) && rate_known &&
         (wave.Bits == 8 || wave.Bits == 16);
}

// The whole file image. Throws AppError: Overflow for an 8-bit sample outside -128..127 or a
// wave too long for the size fields, Subscript out of range when the arrays are shorter than
// Length.
std::string WaveImage(const WaveType& wave) {
  const int32_t block = wave.Bits / 8 * wave.Channels;
  const int64_t data_size = int64_t{block} * wave.Length;
  if (data_size + 36 > std::numeric_limits<int32_t>::max()) {
    throw AppError(ErrorNumber::Overflow);
  }
  const bool stereo = wave.Channels == 2;
  if (wave.Left.Upper() < wave.Length || (stereo && wave.Right.Upper() < wave.Length)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }

  std::string bytes(kHeaderBytes + static_cast<std::size_t>(data_size), '\0');
  bytes.replace(0, 4, "RIFF");
  PutLittleEndian(bytes, 4, static_cast<uint32_t>(data_size + 36), 4);
  bytes.replace(8, 8, "WAVEfmt ");
  PutLittleEndian(bytes, 16, 16, 4);
  PutLittleEndian(bytes, 20, 1, 2);
  PutLittleEndian(bytes, 22, static_cast<uint32_t>(wave.Channels), 2);
  PutLittleEndian(bytes, 24, static_cast<uint32_t>(wave.SampleRate), 4);
  PutLittleEndian(bytes, 28, static_cast<uint32_t>(block * wave.SampleRate), 4);
  PutLittleEndian(bytes, 32, static_cast<uint32_t>(block), 2);
  PutLittleEndian(bytes, 34, static_cast<uint32_t>(wave.Bits), 2);
  bytes.replace(36, 4, "data");
  PutLittleEndian(bytes, 40, static_cast<uint32_t>(data_size), 4);

  const Sample* left = wave.Left.data();
  const Sample* right = stereo ? wave.Right.data() : nullptr;
  char* out = bytes.data() + kHeaderBytes;
  for (int32_t m = 1; m <= wave.Length; ++m) {
    for (const Sample* channel : {left, right}) {
      if (!channel) continue;
      const Sample value = channel[m];
      if (wave.Bits == 16) {
        *out++ = static_cast<char>(value & 0xFF);
        *out++ = static_cast<char>((value >> 8) & 0xFF);
      } else {
        if (value < -128 || value > 127) throw AppError(ErrorNumber::Overflow);
        *out++ = static_cast<char>(value + 128);
      }
    }
  }
  return bytes;
}

}  // namespace

bool WriteWaveFile(const WaveType& wave, const std::string& path) {
  if (path.empty()) {
    ShowMessage("No file name given to write", "");
    return false;
  }
  if (wave.Length == 0) {
    ShowMessage("Silent or Zero size wave found", "Writing wave error");
    return false;
  }
  if (!FormatKnown(wave)) {
    ShowMessage("Format not Known to write wave file\nChannel: " + std::to_string(wave.Channels) +
                    "\nSampling Rate: " + std::to_string(wave.SampleRate) +
                    "\nBits: " + std::to_string(wave.Bits),
                "");
    return false;
  }
  std::string description;
  try {
    const Outcome written = WriteFileReplacing(path, WaveImage(wave));
    if (written) return true;
    description = written.Reason;
  } catch (const AppError& error) {
    description = error.Description;
  }
  ShowMessage(description, "Wav file Write error");
  return false;
}
