// Reading the two capture files of a recording.
#include "kids/engine/recorded_wave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "tests/common/scoped_temp_dir.h"

using namespace totloom;

namespace {

// The samples go out as they lie in memory, two bytes each with no header, so n samples make 2n
// bytes, or 2n + 1 with the odd byte.
void WriteBytes(const std::string& path, const std::vector<int16_t>& samples, bool odd_byte) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
  if (odd_byte) file.put('\x7f');
}

std::vector<int16_t> Channel(const SampleArray& samples) {
  return std::vector<int16_t>(samples.begin(), samples.end());
}

TEST(RecordedWaveTest, ChannelsFromTheTwoFiles) {
  struct Case {
    const char* what;
    std::vector<int16_t> left;
    std::optional<std::vector<int16_t>> right;  // none: no right file
    std::vector<int16_t> wanted_right;
  };
  // The right channel takes the left one's length: zeros fill {9, 8} up to four samples, and {7,
  // 6, 5, 4} is cut to two. With no right file, or one holding just the odd byte and so no whole
  // sample, it repeats the left.
  const Case cases[] = {
      {.what = "same length", .left = {1, 2, 3}, .right = {{4, 5, 6}}, .wanted_right = {4, 5, 6}},
      {.what = "shorter", .left = {1, 2, 3, 4}, .right = {{9, 8}}, .wanted_right = {9, 8, 0, 0}},
      {.what = "longer", .left = {1, 2}, .right = {{7, 6, 5, 4}}, .wanted_right = {7, 6}},
      {.what = "missing", .left = {1, 2, 3}, .right = std::nullopt, .wanted_right = {1, 2, 3}},
      {.what = "one byte", .left = {1, 2}, .right = {{}}, .wanted_right = {1, 2}},
      {.what = "single", .left = {42}, .right = {{43}}, .wanted_right = {43}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that no right file of an earlier case is found by "missing".
    ScopedTempDir dir;
    const std::string left = dir.File("a.WavL");
    const std::string right = dir.File("a.WavR");
    // An odd last byte of either file is ignored.
    WriteBytes(left, c.left, true);
    if (c.right) WriteBytes(right, *c.right, true);
    WaveType wave;
    ASSERT_TRUE(ReadCaptureFiles(left, right, wave)) << c.what;
    // Length is the last position, counted from 0: three samples give 2, a single one gives 0.
    EXPECT_EQ(wave.Length, int32_t(c.left.size()) - 1) << c.what;
    EXPECT_EQ(Channel(wave.Left), c.left) << c.what;
    EXPECT_EQ(Channel(wave.Right), c.wanted_right) << c.what;
  }
}

TEST(RecordedWaveTest, NoLeftSampleKeepsTheWave) {
  ScopedTempDir dir;
  WaveType before;
  before.Length = 1;
  before.Left = {0, 5};
  before.Right = {0, 6};
  for (const bool write : {false, true}) {
    // The first pass has no file, the second a single byte, half a sample. The temporary stream
    // closes at the end of the statement, so the byte is written before the read.
    if (write) std::ofstream(dir.File("a.WavL"), std::ios::binary).put('x');
    WaveType wave = before;
    EXPECT_FALSE(ReadCaptureFiles(dir.File("a.WavL"), dir.File("a.WavR"), wave));
    EXPECT_EQ(wave, before);
  }
}

}  // namespace
