// Reading the two capture files of a recording.
#include "kids/engine/recorded_wave.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "kids/engine/file_helpers.h"

namespace totloom {

WaveType RecordedWave;

namespace {

// Bytes in the file; 0 when it is not there.
uint64_t FileBytes(const std::string& path) {
  if (!FileExists(path)) return 0;
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  return error ? 0 : bytes;
}

// Reads the first `count` samples of the file into samples[0..count - 1].
bool ReadSamples(const std::string& path, int64_t count, SampleArray& samples) {
  std::ifstream file(path, std::ios::binary);
  // The files hold little-endian samples, as this machine does.
  return file.read(reinterpret_cast<char*>(samples.data()), std::streamsize(count * 2)).good();
}

}  // namespace

bool ReadCaptureFiles(const std::string& left_path, const std::string& right_path, WaveType& wave) {
  const uint64_t left_bytes = FileBytes(left_path);
  if (left_bytes < 2) return false;
  const uint64_t left_count = left_bytes / 2;
  if (left_count - 1 > uint64_t(std::numeric_limits<int32_t>::max() - 1)) return false;
  const int64_t n = int64_t(left_count) - 1;
  SampleArray left(n);
  if (!ReadSamples(left_path, n + 1, left)) return false;
  const uint64_t right_bytes = FileBytes(right_path);
  SampleArray right;
  if (right_bytes < 2) {
    right = left;
  } else {
    const int64_t count = std::min<int64_t>(int64_t(right_bytes / 2), n + 1);
    // Silence after a shorter right channel.
    right.Redim(n);
    if (!ReadSamples(right_path, count, right)) return false;
  }
  wave.Length = int32_t(n);
  wave.Left = std::move(left);
  wave.Right = std::move(right);
  return true;
}

}  // namespace totloom
