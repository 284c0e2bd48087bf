// The in-memory WAVE image: layout, silence, the last-played list and refused samples.
#include "playback/play_image.h"

#include <gtest/gtest.h>

#include "tests/common/wave_test_util.h"

using namespace playback;

namespace {

// Element 0 of an ImageBytes is not part of the WAVE file, so the byte at file offset n sits at
// index n + 1 and Upper() equals the file's length. The helpers take file offsets and add the 1
// themselves.
uint32_t U32At(const ImageBytes& image, int64_t offset) {
  const uint8_t* p = image.data() + 1 + offset;
  // The top byte is widened to uint32_t before the shift, since a byte of 128 or more shifted by
  // 24 would not fit a signed int.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}
uint32_t U16At(const ImageBytes& image, int64_t offset) {
  const uint8_t* p = image.data() + 1 + offset;
  return p[0] | p[1] << 8;
}
std::string TextAt(const ImageBytes& image, int64_t offset) {
  return std::string(reinterpret_cast<const char*>(image.data() + 1 + offset), 4);
}

TEST(PlayImage, EightBitStereoHeaderFramesAndSilence) {
  const WaveType wave = MakeWave({-128, 0, 127}, {1, -1, 5}, 8, 11025);
  // One twentieth of a second: 11025 / 20 = 551.25, cut to 551 frames.
  const int32_t silence = PlayImage_SilenceFrames(11025, false, 500);
  ASSERT_EQ(silence, 551);
  const ImageBytes image = PlayImage_Build(8, 2, 11025, 3, silence, wave.Left, wave.Right);
  // 44 header bytes plus (3 + 551) frames of 2 bytes gives 1152. The length at offset 4 leaves out
  // the first 8 bytes (1144), and the one at offset 40 counts sound and silence together (1108).
  ASSERT_EQ(image.Upper(), 1152);
  EXPECT_EQ(TextAt(image, 0), "RIFF");
  EXPECT_EQ(U32At(image, 4), 1144u);
  EXPECT_EQ(TextAt(image, 8), "WAVE");
  EXPECT_EQ(TextAt(image, 12), "fmt ");
  EXPECT_EQ(U32At(image, 16), 16u);
  EXPECT_EQ(U16At(image, 20), 1u);
  EXPECT_EQ(U16At(image, 22), 2u);
  EXPECT_EQ(U32At(image, 24), 11025u);
  EXPECT_EQ(U32At(image, 28), 22050u);
  EXPECT_EQ(U16At(image, 32), 2u);
  EXPECT_EQ(U16At(image, 34), 8u);
  EXPECT_EQ(TextAt(image, 36), "data");
  EXPECT_EQ(U32At(image, 40), 1108u);
  // Index 45 is file offset 44, the first byte after the header. Left and right alternate, and
  // 8-bit samples are stored with 128 added: -128 becomes 0, 1 becomes 129, -1 becomes 127.
  const std::vector<uint8_t> frames(image.data() + 45, image.data() + 51);
  EXPECT_EQ(frames, (std::vector<uint8_t>{0, 129, 128, 127, 255, 133}));
  // The silent part starts at index 51, and Upper() is itself a valid index, hence the <=. In
  // unsigned 8-bit sound the resting level is 128, not 0.
  for (int64_t i = 51; i <= image.Upper(); ++i) ASSERT_EQ(image[i], 128) << i;
}

TEST(PlayImage, LoopedWithoutDelayHasNoSilence) {
  const WaveType wave = MakeWave({1, 2, 3}, {4, 5, 6}, 8, 11025);
  const int32_t silence = PlayImage_SilenceFrames(11025, true, 0);
  EXPECT_EQ(silence, 0);
  const ImageBytes image = PlayImage_Build(8, 2, 11025, 3, silence, wave.Left, wave.Right);
  // 44 header bytes and 3 frames of 2 bytes, with nothing after them.
  EXPECT_EQ(image.Upper(), 50);
  EXPECT_EQ(U32At(image, 40), 6u);
}

TEST(PlayImage, SixteenBitSamplesLowByteFirstAndSilenceZero) {
  const WaveType wave = MakeWave({-2, 0x1234}, {}, 16, 44100);
  const ImageBytes image = PlayImage_Build(16, 1, 44100, 2, 3, wave.Left, wave.Right);
  // Two samples and three silent frames make five mono frames of 2 bytes each.
  ASSERT_EQ(image.Upper(), 44 + 2 * 5);
  EXPECT_EQ(U32At(image, 28), 88200u);
  EXPECT_EQ(U16At(image, 32), 2u);
  const std::vector<uint8_t> data(image.data() + 45, image.data() + 55);
  // -2 is 0xFFFE, stored as 254 then 255. The six zeros are the three silent frames, zero being
  // the 16-bit resting level.
  EXPECT_EQ(data, (std::vector<uint8_t>{254, 255, 0x34, 0x12, 0, 0, 0, 0, 0, 0}));
}

// Unlooped images get a twentieth of a second here, so 22050 / 20 = 1102.5 gives 1102. Looped ones
// get the whole delay: 11025 frames a second for 500 ms is 5512.5, giving 5512. A negative delay
// counts as none.
TEST(PlayImage, SilenceFramesByRateAndLoop) {
  struct Case {
    int32_t Rate;
    bool Loop;
    int32_t DelayMs;
    int32_t Frames;
  };
  const Case cases[] = {
      {.Rate = 11025, .Loop = false, .DelayMs = 500, .Frames = 551},
      {.Rate = 22050, .Loop = false, .DelayMs = 500, .Frames = 1102},
      {.Rate = 44100, .Loop = false, .DelayMs = 500, .Frames = 2205},
      {.Rate = 11025, .Loop = true, .DelayMs = 500, .Frames = 5512},
      {.Rate = 22050, .Loop = true, .DelayMs = 500, .Frames = 11025},
      {.Rate = 44100, .Loop = true, .DelayMs = 500, .Frames = 22050},
      {.Rate = 44100, .Loop = true, .DelayMs = 10000, .Frames = 441000},
      {.Rate = 44100, .Loop = true, .DelayMs = -20, .Frames = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rate << " " << c.Loop << " " << c.DelayMs);
    EXPECT_EQ(PlayImage_SilenceFrames(c.Rate, c.Loop, c.DelayMs), c.Frames);
  }
}

TEST(PlayImage, RefusesWhatCannotBeWrittenWithoutReadingOutside) {
  const WaveType eight = MakeWave({1, 200}, {}, 8, 22050);
  // A try block instead of EXPECT_THROW lets the test look into the error. FAIL() returns from the
  // test when nothing is thrown, so the handler sees only errors from the build.
  try {
    // 200 + 128 = 328 does not fit a byte, so the build must raise Overflow instead of storing a
    // wrapped value.
    PlayImage_Build(8, 1, 22050, 2, 0, eight.Left, eight.Right);
    FAIL() << "an 8-bit sample of 200 was written";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Description, "Overflow");
  }
  const WaveType stereo = MakeWave({1, 2, 3}, {1, 2}, 16, 22050);
  try {
    // Three frames are asked for, but the right channel ends after two. The third read must be
    // refused by the array's bounds.
    PlayImage_Build(16, 2, 22050, 3, 0, stereo.Left, stereo.Right);
    FAIL() << "a right channel two samples long gave three frames";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, static_cast<int32_t>(ErrorNumber::SubscriptOutOfRange));
  }
}

TEST(PlayImage, LastPlayedListCarriesTheImageAndOneToFourZeroBytes) {
  // An image with upper bound 0 holds no file bytes, yet the list still has one long of zero.
  PlayImage = ImageBytes(0);
  EXPECT_EQ(PlayImage_ToLongLst(PlayImage), LongLst{0});

  const WaveType wave = MakeWave({-128, 0, 127}, {1, -1, 5}, 8, 11025);
  PlayImage = PlayImage_Build(8, 2, 11025, 3, 551, wave.Left, wave.Right);
  const LongLst list = PlayImage_ToLongLst(PlayImage);
  // The list has length / 4 + 1 longs: 1152 / 4 + 1 = 289, so the last index is 288. With a length
  // divisible by four, that last long is entirely padding.
  ASSERT_EQ(list.Upper(), 288);
  // Longs are packed low byte first, so "R" (0x52) ends up in the lowest byte.
  EXPECT_EQ(list[0], 0x46464952);  // "RIFF"
  EXPECT_EQ(list[287], static_cast<int32_t>(0x80808080));
  EXPECT_EQ(list[288], 0);

  PlayImage = PlayImage_Build(8, 1, 11025, 3, 0, wave.Left, wave.Right);  // 47 bytes
  const LongLst odd = PlayImage_ToLongLst(PlayImage);
  // 47 / 4 + 1 = 12 longs, or 48 bytes, which leaves a single padding byte in the top of the last
  // long.
  ASSERT_EQ(odd.Upper(), 11);
  EXPECT_EQ(odd[11], 0x00FF8000);  // bytes 0, 128, 255 and one zero byte
}

}  // namespace
