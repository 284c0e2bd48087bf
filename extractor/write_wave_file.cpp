// Writing a wave as a RIFF WAVE file: the header, the samples in pieces, the size fields, and
// the finished file renamed into place.
#include "extractor/write_wave_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"

namespace decantor {

using namespace platform;

namespace {

constexpr int32_t kHeaderBytes = 44;
// Frames gathered for one write: large enough that the writes cost little, small enough that
// the piece stays in the cache and a long wave needs no second copy of itself in memory.
constexpr int32_t kPieceFrames = 32768;

void PutLittleEndian(char* at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string LittleEndian32(uint32_t value) {
  std::string bytes(4, '\0');
  PutLittleEndian(bytes.data(), value, 4);
  return bytes;
}

bool FormatKnown(const WaveType& wave) {
  const bool rate_known = wave.SampleRate == 11025 || wave.SampleRate == 22050 ||
                          wave.SampleRate == 44100 || wave.SampleRate == 48000;
  return (wave.Channels == 1 || wave.Channels == 2) && rate_known &&
         (wave.Bits == 8 || wave.Bits == 16);
}

// The 44 header bytes; the two size fields hold 0 until the samples are written.
std::string Header(const WaveType& wave, int32_t block) {
  std::string bytes(kHeaderBytes, '\0');
  bytes.replace(0, 4, "RIFF");
  bytes.replace(8, 8, "WAVEfmt ");
  PutLittleEndian(bytes.data() + 16, 16, 4);
  PutLittleEndian(bytes.data() + 20, 1, 2);
  PutLittleEndian(bytes.data() + 22, static_cast<uint32_t>(wave.Channels), 2);
  PutLittleEndian(bytes.data() + 24, static_cast<uint32_t>(wave.SampleRate), 4);
  PutLittleEndian(bytes.data() + 28, static_cast<uint32_t>(block * wave.SampleRate), 4);
  PutLittleEndian(bytes.data() + 32, static_cast<uint32_t>(block), 2);
  PutLittleEndian(bytes.data() + 34, static_cast<uint32_t>(wave.Bits), 2);
  bytes.replace(36, 4, "data");
  return bytes;
}

// Frames first..last, interleaved as the file holds them, from out on; the end of what was
// put. Throws AppError Overflow for an 8-bit sample outside -128..127.
char* GatherFrames(const WaveType& wave, int32_t first, int32_t last, char* out) {
  const Sample* left = wave.Left.data();
  const Sample* right = wave.Channels == 2 ? wave.Right.data() : nullptr;
  for (int32_t m = first; m <= last; ++m) {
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
  return out;
}

// Writes the file of a wave whose format is known; a failure leaves no file behind. Throws
// AppError: Overflow for an 8-bit sample outside -128..127 or a wave too long for the size
// fields, Subscript out of range when the arrays are shorter than Length.
Outcome WriteWave(const WaveType& wave, const std::string& path) {
  const int32_t block = wave.Bits / 8 * wave.Channels;
  const int64_t data_size = int64_t{block} * wave.Length;
  if (data_size + 36 > std::numeric_limits<int32_t>::max()) {
    throw AppError(ErrorNumber::Overflow);
  }
  if (wave.Left.Upper() < wave.Length || (wave.Channels == 2 && wave.Right.Upper() < wave.Length)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }

  ReplacingFile file(path);
  Outcome step = file.Open();
  if (step) step = file.Write(Header(wave, block));
  std::vector<char> piece(static_cast<std::size_t>(std::min(wave.Length, kPieceFrames) * block));
  for (int32_t first = 1; step && first <= wave.Length; first += kPieceFrames) {
    const int32_t last = first + std::min(wave.Length - first, kPieceFrames - 1);
    const char* end = GatherFrames(wave, first, last, piece.data());
    step = file.Write({piece.data(), static_cast<std::size_t>(end - piece.data())});
  }
  if (step) step = file.WriteAt(40, LittleEndian32(static_cast<uint32_t>(data_size)));
  if (step) step = file.WriteAt(4, LittleEndian32(static_cast<uint32_t>(data_size + 36)));
  if (step) step = file.Commit();
  return step;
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
    const Outcome written = WriteWave(wave, path);
    if (written) return true;
    description = written.Reason;
  } catch (const AppError& error) {
    description = error.Description;
  }
  ShowMessage(description, "Wav file Write error");
  return false;
}

}  // namespace decantor
