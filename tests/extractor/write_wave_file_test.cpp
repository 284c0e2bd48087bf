// The extractor's WAVE writer: layout, accepted formats and its messages.
#include "extractor/write_wave_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/common/byte_fields.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"

using namespace decantor;

namespace {

// Builds small waves in memory, writes them with WriteWaveFile and reads the bytes back to check
// header fields, sample layout and error messages. The channels count from 1, while the vectors
// handed in count from 0. Refused or failed writes must return false, show exactly one message and
// leave an existing file as it was. Each test holds a RecordingMessageSink before it writes, so
// that the messages can be inspected.
WaveType MakeWave(int32_t bits, int32_t channels, int32_t rate, std::vector<Sample> left,
                  std::vector<Sample> right = {}) {
  WaveType wave;
  wave.Bits = bits;
  wave.Channels = channels;
  wave.SampleRate = rate;
  wave.Length = static_cast<int32_t>(left.size());
  wave.Left.Redim(wave.Length);
  // Right is filled for stereo alone. With 1 channel, or the refused 3, it stays empty and the
  // argument for it is not read.
  wave.Right.Redim(channels == 2 ? wave.Length : 0);
  for (int32_t m = 1; m <= wave.Length; ++m) {
    wave.Left[m] = left[m - 1];
    if (channels == 2) wave.Right[m] = right[m - 1];
  }
  return wave;
}

TEST(WriteWaveFile, WritesHeaderAndInterleavedFrames) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  std::vector<Sample> left, right;
  // Left runs from -31768 to -22768 and right from -1 to -10, so swapped channels or a lost sign
  // would show up in the comparison below.
  for (int m = 1; m <= 10; ++m)
    left.push_back(static_cast<Sample>(m * 1000 - 32768)), right.push_back(static_cast<Sample>(-m));
  ASSERT_TRUE(WriteWaveFile(MakeWave(16, 2, 22050, left, right), dir.File("s.wav")));
  const std::string bytes = ReadTextFile(dir.File("s.wav"));
  // 44 header bytes and 10 frames of 4 bytes make 84. The RIFF size leaves out its own first 8
  // bytes, which gives 76.
  ASSERT_EQ(bytes.size(), 84u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(LittleEndianField(bytes, 4, 4), 76u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(LittleEndianField(bytes, 16, 4), 16u);
  EXPECT_EQ(LittleEndianField(bytes, 20, 2), 1u);
  EXPECT_EQ(LittleEndianField(bytes, 22, 2), 2u);
  EXPECT_EQ(LittleEndianField(bytes, 24, 4), 22050u);
  // Bytes per second: 22050 frames of 2 channels with 2 bytes each make 88200.
  EXPECT_EQ(LittleEndianField(bytes, 28, 4), 88200u);
  EXPECT_EQ(LittleEndianField(bytes, 32, 2), 4u);
  EXPECT_EQ(LittleEndianField(bytes, 34, 2), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(LittleEndianField(bytes, 40, 4), 40u);
  for (int m = 0; m < 10; ++m) {
    // Frame m starts at byte 44 + 4 * m with the left sample, and the right one follows 2 bytes
    // later. Frame 3 therefore has its left sample at 56 and its right one at 58.
    EXPECT_EQ(static_cast<int16_t>(LittleEndianField(bytes, 44 + 4 * m, 2)), left[m]);
    EXPECT_EQ(static_cast<int16_t>(LittleEndianField(bytes, 46 + 4 * m, 2)), right[m]);
  }
  EXPECT_TRUE(messages.Messages.empty());
}

TEST(WriteWaveFile, EightBitSamplesAreOffsetBy128) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  ASSERT_TRUE(WriteWaveFile(MakeWave(8, 1, 11025, {127, -128, 0}), dir.File("e.wav")));
  const std::string bytes = ReadTextFile(dir.File("e.wav"));
  // The header and three one-byte samples, with nothing added after the odd number of data bytes.
  ASSERT_EQ(bytes.size(), 47u);
  EXPECT_EQ(LittleEndianField(bytes, 32, 2), 1u);
  EXPECT_EQ(LittleEndianField(bytes, 40, 4), 3u);
  // Samples are signed in memory and unsigned in the file: 127 + 128 = 255, -128 + 128 = 0 and 0 +
  // 128 = 128.
  EXPECT_EQ(static_cast<uint8_t>(bytes[44]), 255);
  EXPECT_EQ(static_cast<uint8_t>(bytes[45]), 0);
  EXPECT_EQ(static_cast<uint8_t>(bytes[46]), 128);
}

// Long waves go to the file in several pieces; the last one is short.
TEST(WriteWaveFile, ALongWaveIsWrittenWhole) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  std::vector<Sample> left, right;
  for (int m = 1; m <= 100000; ++m) {
    // The values differ from frame to frame and between the channels, so a piece that is lost,
    // repeated or shifted cannot go unnoticed. The casts wrap large values: 40000 becomes -25536.
    left.push_back(static_cast<Sample>(m)), right.push_back(static_cast<Sample>(-3 * m));
  }
  ASSERT_TRUE(WriteWaveFile(MakeWave(16, 2, 44100, left, right), dir.File("long.wav")));
  const std::string bytes = ReadTextFile(dir.File("long.wav"));
  ASSERT_EQ(bytes.size(), 44u + 400000u);
  EXPECT_EQ(LittleEndianField(bytes, 4, 4), 400036u);
  EXPECT_EQ(LittleEndianField(bytes, 40, 4), 400000u);
  for (std::size_t m = 0; m < left.size(); ++m) {
    // ASSERT ends the test at the first wrong frame; a shifted file would otherwise report nearly
    // every one of the 100000 frames.
    ASSERT_EQ(static_cast<int16_t>(LittleEndianField(bytes, 44 + 4 * m, 2)), left[m]) << m;
    ASSERT_EQ(static_cast<int16_t>(LittleEndianField(bytes, 46 + 4 * m, 2)), right[m]) << m;
  }
}

// A sample that cannot be written, far into the wave, stops the writing after pieces are on
// the disk: the old file stays and no part of the new one is left.
TEST(WriteWaveFile, AFailureAfterSomePiecesLeavesTheOldFileAlone) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  WriteTextFile(dir.File("old.wav"), "old");
  std::vector<Sample> left(90000, 5);
  // 300 + 128 = 428 does not fit into one byte. As the last of 90000 samples it is met only when
  // the ones before it have been handled.
  left.back() = 300;
  EXPECT_FALSE(WriteWaveFile(MakeWave(8, 1, 22050, left), dir.File("old.wav")));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "Overflow");
  EXPECT_EQ(messages.Messages[0].Title, "Wav file Write error");
  EXPECT_EQ(ReadTextFile(dir.File("old.wav")), "old");
  // One directory entry means that just old.wav is there; a temporary file left behind would make
  // it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(WriteWaveFile, ReplacesAnOldFileWhole) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  // The old file is much longer than the new 48 bytes, so writing over it without cutting it off
  // would leave a tail of "x".
  WriteTextFile(dir.File("r.wav"), std::string(5000, 'x'));
  ASSERT_TRUE(WriteWaveFile(MakeWave(16, 1, 48000, {1, 2}), dir.File("r.wav")));
  EXPECT_EQ(ReadTextFile(dir.File("r.wav")).size(), 48u);
}

// One refused write: the wave and path to try, and the exact message text and title expected.
struct RefusedCase {
  const char* name;
  WaveType wave;
  std::string path;  // "-": a file in the test's folder
  std::string text;
  std::string title;
};

TEST(WriteWaveFile, RefusesWithItsMessageAndKeepsTheOldFile) {
  ScopedTempDir dir;
  // Each case spoils one thing in an otherwise writable wave. The overflow case sits just past the
  // limit: 128 + 128 = 256, one more than a byte holds.
  const RefusedCase cases[] = {
      {.name = "no path",
       .wave = MakeWave(16, 1, 44100, {1}),
       .path = "",
       .text = "No file name given to write",
       .title = ""},
      {.name = "empty",
       .wave = MakeWave(16, 1, 44100, {}),
       .path = "-",
       .text = "Silent or Zero size wave found",
       .title = "Writing wave error"},
      {.name = "rate",
       .wave = MakeWave(16, 2, 32000, {1}, {1}),
       .path = "-",
       .text = "Format not Known to write wave file\nChannel: 2\nSampling Rate: 32000\nBits: 16",
       .title = ""},
      {.name = "channels",
       .wave = MakeWave(16, 3, 44100, {1}),
       .path = "-",
       .text = "Format not Known to write wave file\nChannel: 3\nSampling Rate: 44100\nBits: 16",
       .title = ""},
      {.name = "bits",
       .wave = MakeWave(24, 1, 44100, {1}),
       .path = "-",
       .text = "Format not Known to write wave file\nChannel: 1\nSampling Rate: 44100\nBits: 24",
       .title = ""},
      {.name = "8-bit overflow",
       .wave = MakeWave(8, 1, 44100, {0, 128}),
       .path = "-",
       .text = "Overflow",
       .title = "Wav file Write error"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sink for each case keeps the messages of earlier cases out of the count.
    RecordingMessageSink messages;
    const std::string path = c.path == "-" ? dir.File("old.wav") : c.path;
    // Written again for each case, even the one without a path, so that the last check always
    // starts from known content.
    WriteTextFile(dir.File("old.wav"), "old");
    EXPECT_FALSE(WriteWaveFile(c.wave, path));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, c.text);
    EXPECT_EQ(messages.Messages[0].Title, c.title);
    EXPECT_EQ(messages.Messages[0].Buttons, MsgButtons::Ok);
    EXPECT_EQ(ReadTextFile(dir.File("old.wav")), "old");
  }
}

TEST(WriteWaveFile, AFolderThatCannotTakeTheFileIsAWriteError) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  // The writer does not create missing folders; in a full run ExtractWaveFiles has to do that
  // before it.
  EXPECT_FALSE(WriteWaveFile(MakeWave(16, 1, 44100, {1}), dir.File("missing/x.wav")));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Title, "Wav file Write error");
  // Only the title is fixed here. The text depends on the failure, so it is enough that there is
  // one.
  EXPECT_FALSE(messages.Messages[0].Text.empty());
}

}  // namespace
