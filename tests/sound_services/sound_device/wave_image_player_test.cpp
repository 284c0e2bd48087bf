// The system's sound player: WAVE images from memory, looping, stopping and refusals.
#include "sound_services/sound_device/wave_image_player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/common/scoped_temp_dir.h"
#include "tests/sound_services/sound_device/disk_audio.h"

namespace {

using sound_device::PcmFormat;

// Builds WAVE images in memory, hands them to the player and compares what the device wrote to
// disk with the samples that went in. The small Put functions append little-endian numbers and
// four-letter tags, and WaveImage puts them together into a whole image. The tests wait on
// WaveImagePlaying, or on the frames heard so far when looping, before they close the device to
// read its file. Broken variants of the same image must be refused.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Copies exactly four characters, so a shorter tag needs its space, as in "fmt ".
void PutText(std::vector<uint8_t>& out, const char* text) {
  out.insert(out.end(), text, text + 4);
}

// A WAVE image: RIFF header, a format chunk with `tag`, an odd-sized chunk the player must
// skip, then the data chunk.
std::vector<uint8_t> WaveImage(PcmFormat format, const std::vector<uint8_t>& pcm,
                               uint16_t tag = 1) {
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  // The size is filled in at the end, once the image's length is known.
  PutU32(out, 0);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, tag);
  PutU16(out, format.Channels);
  PutU32(out, format.SampleRate);
  PutU32(out, format.SampleRate * format.BlockAlign());
  PutU16(out, format.BlockAlign());
  PutU16(out, format.Bits);
  PutText(out, "note");
  // The size says 3 while 4 bytes follow: RIFF pads an odd chunk with a byte that its size leaves
  // out.
  PutU32(out, 3);
  out.insert(out.end(), {1, 2, 3, 0});
  PutText(out, "data");
  PutU32(out, static_cast<uint32_t>(pcm.size()));
  out.insert(out.end(), pcm.begin(), pcm.end());
  // The RIFF size leaves out the tag and the size itself. With 400 bytes of samples the image has
  // 456 bytes, so 448 is written.
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riff, 4);
  return out;
}

constexpr PcmFormat kDeviceFormat{.Channels = 2, .SampleRate = 44100, .Bits = 16};

class WaveImagePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { UseDiskAudio(dir_.Path()); }
  ScopedTempDir dir_;
};

TEST_F(WaveImagePlayerTest, PlaysItsOwnCopyOfTheImage) {
  const std::vector<uint8_t> pcm = RampPcm(4000);
  std::vector<uint8_t> image = WaveImage(kDeviceFormat, pcm);
  ASSERT_TRUE(sound_device::PlayWaveImage(image, false));
  std::fill(image.begin(), image.end(), 0);  // the caller may reuse its image at once
  // Closing the device sooner would cut the sound short.
  ASSERT_TRUE(WaitUntil([] { return !sound_device::WaveImagePlaying(); }));
  EXPECT_EQ(TrimSilence(FinishDiskAudio()), ConvertedFrames(pcm, kDeviceFormat));
}

TEST_F(WaveImagePlayerTest, LoopsWithoutAGapUntilStopped) {
  const std::vector<uint8_t> pcm = RampPcm(1500);
  ASSERT_TRUE(sound_device::PlayWaveImage(WaveImage(kDeviceFormat, pcm), true));
  // One pass is 6000 bytes or 1500 frames, so this waits for more than 3000 sounding frames.
  ASSERT_TRUE(WaitUntil([&] { return SoundingFrames(HeardSoFar()).size() > 2 * pcm.size() / 4; }));
  EXPECT_TRUE(sound_device::WaveImagePlaying());
  sound_device::StopWaveImage();
  EXPECT_FALSE(sound_device::WaveImagePlaying());
  const std::vector<StereoFrame> heard = TrimSilence(FinishDiskAudio());
  const std::vector<StereoFrame> once = ConvertedFrames(pcm, kDeviceFormat);
  ASSERT_GT(heard.size(), 2 * once.size());
  // Compares the second pass, frames 1500 to 2999; a gap or a lost frame after the first pass
  // would shift it.
  EXPECT_TRUE(std::equal(once.begin(), once.end(), heard.begin() + once.size()));
}

TEST_F(WaveImagePlayerTest, ANewImageReplacesTheOneBefore) {
  ASSERT_TRUE(sound_device::PlayWaveImage(WaveImage(kDeviceFormat, RampPcm(44100 * 5)), false));
  const std::vector<uint8_t> second = RampPcm(300);
  ASSERT_TRUE(sound_device::PlayWaveImage(WaveImage(kDeviceFormat, second), false));
  ASSERT_TRUE(WaitUntil([] { return !sound_device::WaveImagePlaying(); }));
  const std::vector<StereoFrame> heard = TrimSilence(FinishDiskAudio());
  const std::vector<StereoFrame> expected = ConvertedFrames(second, kDeviceFormat);
  ASSERT_GE(heard.size(), expected.size());
  // Some of the first image may have sounded before it was replaced, so only the last 300 frames
  // are compared.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), heard.end() - expected.size()));
}

struct RefusedCase {
  // Becomes the test's name, where gtest takes only letters, digits and underscores.
  const char* Name;
  std::vector<uint8_t> Image;
};

std::vector<RefusedCase> RefusedImages() {
  const std::vector<uint8_t> pcm = RampPcm(100);
  std::vector<uint8_t> not_riff = WaveImage(kDeviceFormat, pcm);
  not_riff[0] = 'X';
  std::vector<uint8_t> no_data = WaveImage(kDeviceFormat, {});
  // Cuts off the empty data chunk's tag and size, 8 bytes, leaving 48.
  no_data.resize(no_data.size() - 8);
  return {
      {.Name = "NotRiff", .Image = not_riff},
      {.Name = "NotPcm", .Image = WaveImage(kDeviceFormat, pcm, 3)},
      {.Name = "TwentyFourBits",
       .Image = WaveImage({.Channels = 2, .SampleRate = 44100, .Bits = 24}, pcm)},
      {.Name = "ThreeChannels",
       .Image = WaveImage({.Channels = 3, .SampleRate = 44100, .Bits = 16}, pcm)},
      {.Name = "NoDataChunk", .Image = no_data},
      {.Name = "EmptyData", .Image = WaveImage(kDeviceFormat, {})},
      {.Name = "Truncated", .Image = std::vector<uint8_t>(not_riff.begin(), not_riff.begin() + 20)},
  };
}

class RefusedImageTest : public WaveImagePlayerTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedImageTest, IsNotPlayed) {
  EXPECT_FALSE(sound_device::PlayWaveImage(GetParam().Image, false));
  EXPECT_FALSE(sound_device::WaveImagePlaying());
}

INSTANTIATE_TEST_SUITE_P(Images, RefusedImageTest, ::testing::ValuesIn(RefusedImages()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WaveImagePlayerWithoutDevice, FailsWhenNoBackEndCanBeHad) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // SDL has no driver of this name, so the device cannot open and the player must return false.
  EXPECT_FALSE(sound_device::PlayWaveImage(WaveImage(kDeviceFormat, RampPcm(100)), false));
}

}  // namespace
