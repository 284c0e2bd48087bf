// Reading and writing RIFF WAVE files.
#include "wave_core/wave_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_zero_record.h"

namespace wavecore {

using namespace platform;

namespace {

constexpr int64_t kMinFileSize = 45;      // a canonical header and at least one byte of data
constexpr int64_t kFirstChunk = 12;       // behind "RIFF", the size and "WAVE"
constexpr int64_t kCanonicalFormat = 20;  // where a canonical file's format fields start
constexpr int32_t kHeaderBytes = 44;

// An open file read at given offsets; closed when it goes out of scope.
class FileReader {
 public:
  explicit FileReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) throw FileError(errno);
  }
  ~FileReader() { ::close(fd_); }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  int64_t Size() const {
    struct stat info;
    if (::fstat(fd_, &info) != 0) throw FileError(errno);
    return info.st_size;
  }

  // Fills buffer from offset; bytes past the end of the file stay as they were. Returns the
  // number of bytes the file had there.
  int64_t ReadAt(int64_t offset, void* buffer, int64_t count) const {
    auto* bytes = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
      const ssize_t got =
          ::pread(fd_, bytes + done, static_cast<size_t>(count - done), offset + done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw FileError(errno);
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  uint8_t ByteAt(int64_t offset) const {
    uint8_t byte = 0;
    ReadAt(offset, &byte, 1);
    return byte;
  }
  int32_t Int32At(int64_t offset) const {
    uint8_t b[4] = {};
    ReadAt(offset, b, 4);
    return static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24);
  }

 private:
  int fd_;
};

// Where the walk over the chunks found the format fields and the data chunk.
struct ChunkPlaces {
  int64_t Format = kCanonicalFormat;  // start of the "fmt " chunk's contents
  int64_t Data = -1;                  // offset of the "data" id; -1 when there is none
};

ChunkPlaces FindChunks(const FileReader& file, int64_t size) {
  ChunkPlaces places;
  bool format_found = false;
  for (int64_t at = kFirstChunk; at + 8 <= size;) {
    char id[4] = {};
    file.ReadAt(at, id, 4);
    const std::string_view name(id, 4);
    if (EqualNoCase(name, "data")) {
      places.Data = at;
      break;
    }
    if (!format_found && EqualNoCase(name, "fmt ")) {
      places.Format = at + 8;
      format_found = true;
    }
    const int64_t length = static_cast<uint32_t>(file.Int32At(at + 4));
    at += 8 + length + (length & 1);  // chunks keep an even length with a pad byte
  }
  return places;
}

// The wave of a file whose chunks have been found; throws AppError on a read failure.
// Gives the zero record, after the message, for a refused format.
WaveType ReadWave(const FileReader& file, int64_t size, const std::string& path, bool header_only,
                  const WaveReadRules& rules) {
  const std::string load_title = "Error Loading " + path;
  const ChunkPlaces places = FindChunks(file, size);
  if (places.Data < 0) {
    ShowMessage("The String 'Data' - is not found", load_title);
    return rules.Refused;
  }
  const uint32_t data_count = static_cast<uint32_t>(file.Int32At(places.Data + 4));

  const int32_t channels = file.ByteAt(places.Format + 2);
  if (channels != 1 && channels != 2) {
    ShowMessage("Channal info invalid at byte location 23", load_title);
    return rules.Refused;
  }
  const int32_t rate = file.Int32At(places.Format + 4);
  if (!Wave_IsFileRate(rate)) {
    ShowMessage("Sampling rate (" + Str(rate) + ") not supported", "Failed Loading " + path);
    return rules.Refused;
  }
  const int32_t bits = file.ByteAt(places.Format + 14);
  if (bits != 8 && bits != 16) {
    ShowMessage("Bits per sample not supported", load_title);
    return rules.Refused;
  }

  // RIFF sizes are unsigned: a count of 2 GB or more (a streaming writer's "unknown length")
  // runs past the end of the file like any other count too large for it. Such a count, and one
  // that rounds up past the last whole frame, reads only the frames present.
  const int32_t frame_bytes = bits / 8 * channels;
  const int64_t data_start = places.Data + 8;
  const int64_t frames =
      std::min({static_cast<int64_t>(RoundEven(static_cast<double>(data_count) / frame_bytes)),
                (size - data_start) / frame_bytes, int64_t{std::numeric_limits<int32_t>::max()}});

  WaveType wave = Wave_ZeroRecord();
  wave.Bits = bits;
  wave.Channels = channels;
  wave.SampleRate = rate;
  wave.Length = static_cast<int32_t>(frames);
  if (header_only) return wave;
  if (frames < 1 && rules.WholeFrameRequired) throw AppError(ErrorNumber::InputPastEndOfFile);

  wave.Left.Redim(frames);
  if (channels == 2) wave.Right.Redim(frames);
  Sample* left = wave.Left.data() + 1;
  Sample* right = channels == 2 ? wave.Right.data() + 1 : nullptr;
  const int32_t sample_bytes = bits / 8;
  // The samples come through a small buffer: a copy of the whole data chunk would double the
  // memory a long file takes while it loads.
  constexpr int64_t kBlockFrames = 1 << 14;
  std::vector<uint8_t> block(static_cast<size_t>(kBlockFrames) * frame_bytes);
  for (int64_t first = 0; first < frames; first += kBlockFrames) {
    const int64_t count = std::min(kBlockFrames, frames - first);
    const int64_t wanted = count * frame_bytes;
    const int64_t got = file.ReadAt(data_start + first * frame_bytes, block.data(), wanted);
    // A file cut short while it is read gives silence for what is gone.
    std::fill(block.begin() + got, block.begin() + wanted, uint8_t{0});
    const uint8_t* in = block.data();
    for (int64_t i = first; i < first + count; ++i) {
      for (int32_t c = 0; c < channels; ++c) {
        const Sample value = sample_bytes == 1 ? static_cast<Sample>(in[0] - 128)
                                               : static_cast<Sample>(in[0] | in[1] << 8);
        (c == 0 ? left : right)[i] = value;
        in += sample_bytes;
      }
    }
  }
  return wave;
}

void PutInt(std::string& out, uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>(value >> (8 * b) & 0xFF));
}

// Writes the file of a wave whose format has been checked into file, a block of samples at a
// time: an image of the whole file would double what a long wave holds while it is saved. Throws
// AppError when a sample or the size cannot be stored.
Outcome WriteWave(const WaveType& wave, ReplacingFile& file) {
  const bool stereo = wave.Channels == 2;
  if (wave.Left.Upper() < wave.Length || (stereo && wave.Right.Upper() < wave.Length)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  if (!Wave_FitsWaveFile(wave)) throw AppError(ErrorNumber::Overflow);
  const int32_t sample_bytes = wave.Bits / 8;
  const int32_t frame_bytes = sample_bytes * wave.Channels;
  const int64_t data_count = int64_t{frame_bytes} * wave.Length;

  constexpr int32_t kBlockFrames = 1 << 14;
  std::string out;
  out.reserve(static_cast<size_t>(kHeaderBytes + int64_t{kBlockFrames} * frame_bytes));
  out += "RIFF";
  PutInt(out, static_cast<uint32_t>(data_count + 36), 4);
  out += "WAVEfmt ";
  PutInt(out, 16, 4);
  PutInt(out, 1, 2);  // integer PCM
  PutInt(out, static_cast<uint32_t>(wave.Channels), 2);
  PutInt(out, static_cast<uint32_t>(wave.SampleRate), 4);
  PutInt(out, static_cast<uint32_t>(wave.SampleRate * frame_bytes), 4);
  PutInt(out, static_cast<uint32_t>(frame_bytes), 2);
  PutInt(out, static_cast<uint32_t>(wave.Bits), 2);
  out += "data";
  PutInt(out, static_cast<uint32_t>(data_count), 4);

  const Sample* left = wave.Left.data();
  const Sample* right = wave.Right.data();
  for (int32_t first = 1; first <= wave.Length; first += kBlockFrames) {
    const int32_t last = first + std::min(kBlockFrames, wave.Length - first + 1) - 1;
    for (int32_t i = first; i <= last; ++i) {
      for (int32_t c = 0; c < wave.Channels; ++c) {
        const int32_t value = (c == 0 ? left : right)[i];
        if (sample_bytes == 1) {
          if (value < -128 || value > 127) throw AppError(ErrorNumber::Overflow);
          out.push_back(static_cast<char>(value + 128));
        } else {
          PutInt(out, static_cast<uint16_t>(value), 2);
        }
      }
    }
    if (const Outcome written = file.Write(out); !written) return written;
    out.clear();
  }
  return file.Write(out);
}

bool WritableFormat(const WaveType& wave) {
  return (wave.Channels == 1 || wave.Channels == 2) && Wave_IsFileRate(wave.SampleRate) &&
         (wave.Bits == 8 || wave.Bits == 16);
}

}  // namespace

bool Wave_IsFileRate(int32_t rate) {
  return rate == 11025 || rate == 22050 || rate == 44100;
}

WaveType Wave_ReadFile(const std::string& path, int16_t header_only) {
  return Wave_ReadFile(path, header_only, WaveReadRules{.Refused = Wave_ZeroRecord()});
}

WaveType Wave_ReadFile(const std::string& path, int16_t header_only, const WaveReadRules& rules) {
  if (Trim(path).empty() || !IsRegularFile(path)) return rules.Refused;
  try {
    const FileReader file(path);
    const int64_t size = file.Size();
    if (size < kMinFileSize) {
      ShowMessage("No wave Data found in file", "Error Loading " + path);
      return rules.Refused;
    }
    return ReadWave(file, size, path, header_only != 0, rules);
  } catch (const AppError& error) {
    ShowMessage(error.Description, "Wave file load error");
  } catch (const std::bad_alloc&) {
    ShowMessage(ErrorDescription(ErrorNumber::OutOfMemory), "Wave file load error");
  }
  return Wave_ZeroRecord();
}

bool Wave_FitsWaveFile(const WaveType& wave) {
  return WritableFormat(wave) && WaveFile_DataFits(wave.Length, wave.Channels, wave.Bits);
}

bool WaveFile_DataFits(int64_t length, int32_t channels, int32_t bits) {
  if (length < 0 || channels < 0 || bits < 0) return false;
  const int64_t frame_bytes = int64_t{bits / 8} * channels;
  return frame_bytes == 0 || length <= (std::numeric_limits<int32_t>::max() - 36) / frame_bytes;
}

bool Wave_WriteFile(WaveType& wave, const std::string& path) {
  if (path.empty()) {
    ShowMessage("No file name given to write", "");
    return false;
  }
  if (wave.Compacted) Wave_Expand(wave);
  if (wave.Length < 1) {
    ShowMessage("Silent or Zero size wave found", "Writing wave error");
    return false;
  }
  if (!WritableFormat(wave)) {
    ShowMessage("Format not Known to write wave file", "");
    return false;
  }
  try {
    ReplacingFile file(path);
    Outcome step = file.Open();
    if (step) step = WriteWave(wave, file);
    if (step) step = file.Commit();
    if (!step) throw FileError(errno);
    return true;
  } catch (const AppError& error) {
    ShowMessage(error.Description, "Wav file Write error");
  } catch (const std::bad_alloc&) {
    ShowMessage(ErrorDescription(ErrorNumber::OutOfMemory), "Wav file Write error");
  }
  return false;
}

}  // namespace wavecore
