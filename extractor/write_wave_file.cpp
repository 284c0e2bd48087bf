// Writing a wave as a RIFF WAVE file: the header, the samples in pieces, the size fields, and
// the finished file renamed into place.
#include "extractor/write_wave_file.h"

#include <algorithm>
#include <limits>

#include "platform/app_error.h"
#include "platform/message_sink.h"

namespace decantor {

using namespace platform;

namespace {

// Turns frames of samples into little-endian PCM behind a header whose sizes are filled in last.
// Open writes that header, Append converts frames into piece_ and counts them in frames_, Flush
// moves piece_ to the file, and Finish flushes, writes the sizes worked out from frames_ and
// commits. An empty file_ means no write is under way, and Append and Finish then return false.
// Failures of a started write go through Fail, which drops the file. WriteWaveFile runs the whole
// sequence for a wave held in memory.
constexpr int32_t kHeaderBytes = 44;
// Bytes gathered for one write: large enough that the writes cost little, small enough that
// the piece stays in the cache.
constexpr std::size_t kPieceBytes = 1 << 16;
// Frames of a wave gathered at a time by WriteWaveFile.
constexpr int32_t kWaveFrames = 16384;

// Lowest byte first: 44100 (0xAC44) with size 2 is stored as 44 AC. The caller provides room for
// size bytes.
void PutLittleEndian(char* at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string LittleEndian32(uint32_t value) {
  std::string bytes(4, '\0');
  PutLittleEndian(bytes.data(), value, 4);
  return bytes;
}

bool FormatKnown(int32_t bits, int32_t channels, int32_t rate) {
  const bool rate_known = rate == 11025 || rate == 22050 || rate == 44100 || rate == 48000;
  return (channels == 1 || channels == 2) && rate_known && (bits == 8 || bits == 16);
}

// The 44 header bytes; the two size fields hold 0 until the samples are written.
std::string Header(int32_t bits, int32_t channels, int32_t rate) {
  // Bytes per frame: 16-bit stereo gives 16 / 8 * 2 = 4, and so 176400 bytes per second at 44100.
  const int32_t block = bits / 8 * channels;
  std::string bytes(kHeaderBytes, '\0');
  bytes.replace(0, 4, "RIFF");
  bytes.replace(8, 8, "WAVEfmt ");
  PutLittleEndian(bytes.data() + 16, 16, 4);
  PutLittleEndian(bytes.data() + 20, 1, 2);
  PutLittleEndian(bytes.data() + 22, static_cast<uint32_t>(channels), 2);
  PutLittleEndian(bytes.data() + 24, static_cast<uint32_t>(rate), 4);
  PutLittleEndian(bytes.data() + 28, static_cast<uint32_t>(block * rate), 4);
  PutLittleEndian(bytes.data() + 32, static_cast<uint32_t>(block), 2);
  PutLittleEndian(bytes.data() + 34, static_cast<uint32_t>(bits), 2);
  bytes.replace(36, 4, "data");
  return bytes;
}

}  // namespace

bool WaveFileWriter::Open(int32_t bits, int32_t channels, int32_t sample_rate,
                          const std::string& path) {
  // A write still under way is dropped first, even if the new arguments are then refused.
  Abandon();
  if (path.empty()) {
    ShowMessage("No file name given to write", "");
    return false;
  }
  if (!FormatKnown(bits, channels, sample_rate)) {
    ShowMessage("Format not Known to write wave file\nChannel: " + std::to_string(channels) +
                    "\nSampling Rate: " + std::to_string(sample_rate) +
                    "\nBits: " + std::to_string(bits),
                "");
    return false;
  }
  bits_ = bits;
  channels_ = channels;
  frames_ = 0;
  piece_.clear();
  piece_.reserve(kPieceBytes);
  file_.emplace(path);
  Outcome step = file_->Open();
  if (step) step = file_->Write(Header(bits, channels, sample_rate));
  return step ? true : Fail(step.Reason);
}

bool WaveFileWriter::Append(const Sample* samples, int32_t count) {
  if (!file_) return false;
  const int64_t block = bits_ / 8 * channels_;
  // The RIFF size field counts the data and 36 header bytes, so both must fit. In 16-bit stereo
  // the limit is 536870902 frames. The sum is made in 64 bits and tested before a sample is taken.
  if ((frames_ + count) * block + 36 > std::numeric_limits<int32_t>::max()) {
    return Fail(ErrorDescription(ErrorNumber::Overflow));
  }
  const int64_t values = int64_t{count} * channels_;
  for (int64_t i = 0; i < values; ++i) {
    const Sample value = samples[i];
    if (bits_ == 16) {
      piece_.push_back(static_cast<char>(value & 0xFF));
      piece_.push_back(static_cast<char>((value >> 8) & 0xFF));
    } else {
      // 8-bit WAVE samples are unsigned, so -128 becomes 0, 0 becomes 128 and 127 becomes 255. A
      // value outside the range would wrap round in the cast.
      if (value < -128 || value > 127) return Fail(ErrorDescription(ErrorNumber::Overflow));
      piece_.push_back(static_cast<char>(value + 128));
    }
    // Keeps room for one more two-byte sample, so piece_ does not outgrow its reserve.
    if (piece_.size() + 2 > kPieceBytes && !Flush()) return false;
  }
  frames_ += count;
  return true;
}

bool WaveFileWriter::Finish() {
  // The gathered rest must reach the file before the sizes do. For 1000 frames of 16-bit mono,
  // 2000 goes to offset 40 and 2036 to offset 4; Commit comes last so that the file put in place
  // has its sizes.
  if (!file_ || !Flush()) return false;
  const auto data_size = static_cast<uint32_t>(frames_ * (bits_ / 8 * channels_));
  Outcome step = file_->WriteAt(40, LittleEndian32(data_size));
  if (step) step = file_->WriteAt(4, LittleEndian32(data_size + 36));
  if (step) step = file_->Commit();
  if (!step) return Fail(step.Reason);
  file_.reset();
  return true;
}

void WaveFileWriter::Abandon() {
  file_.reset();  // a file not committed is removed
  piece_.clear();
}

bool WaveFileWriter::Flush() {
  // Needs an engaged file_, which Append and Finish check beforehand.
  const Outcome written = file_->Write({piece_.data(), piece_.size()});
  piece_.clear();
  return written ? true : Fail(written.Reason);
}

bool WaveFileWriter::Fail(const std::string& description) {
  // The file is dropped before the message appears. The result is false in every case, so callers
  // can return it directly.
  Abandon();
  ShowMessage(description, "Wav file Write error");
  return false;
}

bool WriteWaveFile(const WaveType& wave, const std::string& path) {
  // An empty path passes this test because Open has its own message for it.
  if (!path.empty() && wave.Length == 0) {
    ShowMessage("Silent or Zero size wave found", "Writing wave error");
    return false;
  }
  WaveFileWriter writer;
  if (!writer.Open(wave.Bits, wave.Channels, wave.SampleRate, path)) return false;
  const bool stereo = wave.Channels == 2;
  // Tested after Open, so an unknown format is reported ahead of missing samples. The file is
  // started by then and has to be abandoned.
  if (wave.Left.Upper() < wave.Length || (stereo && wave.Right.Upper() < wave.Length)) {
    writer.Abandon();
    ShowMessage(ErrorDescription(ErrorNumber::SubscriptOutOfRange), "Wav file Write error");
    return false;
  }
  std::vector<Sample> frames;
  frames.reserve(static_cast<std::size_t>(kWaveFrames) * 2);
  for (int32_t first = 1; first <= wave.Length; first += kWaveFrames) {
    // A Length of 20000 gives the pieces 1..16384 and 16385..20000.
    const int32_t last = first + std::min(wave.Length - first, kWaveFrames - 1);
    frames.clear();
    for (int32_t m = first; m <= last; ++m) {
      frames.push_back(wave.Left[m]);
      if (stereo) frames.push_back(wave.Right[m]);
    }
    if (!writer.Append(frames.data(), last - first + 1)) return false;
  }
  return writer.Finish();
}

}  // namespace decantor
