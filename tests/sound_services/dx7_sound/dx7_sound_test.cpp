// The DirectX 7 sound objects on the device's disk back end: what plays, and the notifications.
#include "sound_services/dx7_sound/dx7_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "sound_services/sound_device/sound_device.h"
#include "tests/common/scoped_temp_dir.h"

namespace dx7_sound {
namespace {

// Plays a short known sound through the DirectX 7 sound objects into SDL's disk back end, then
// checks the written file and the notification events. SetUp picks the back end and builds the
// sound, MakeBuffer copies it into a buffer and registers the events, and WaitForEnds delivers
// those events, which raise the fixture's counters. Heard closes the device, so it comes last in a
// test that compares samples. The sound is 4410 frames of 4 bytes, 17640 bytes, and a quarter is
// 4410 bytes.
constexpr int32_t kFrames = 4410;  // 100 ms at 44100 frames per second
constexpr int32_t kBytes = kFrames * 4;
constexpr int32_t kQuarter = kBytes / 4;

class Dx7Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when the audio device opens, so they must be set before a test
    // plays.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", dir_.File("out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    for (int32_t i = 0; i < kFrames; ++i) {
      // Left runs from 1000 to 5409 and right from -1000 to -5409, so both fit 16 bits and no
      // sample is 0, which Heard relies on to find the start.
      const auto left = static_cast<int16_t>(1000 + i), right = static_cast<int16_t>(-1000 - i);
      for (int16_t v : {left, right}) {
        image_.push_back(static_cast<uint8_t>(v & 0xFF));
        image_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
      }
    }
  }

  // A buffer of the image with events every quarter and at its last byte.
  std::unique_ptr<DirectSoundBuffer> MakeBuffer(DirectX7& dx7, DirectSound& sound) {
    auto buffer = sound.CreateSoundBuffer(
        {.Flags = 0x8108, .BufferBytes = kBytes},
        {.Channels = 2, .SamplesPerSec = 44100, .BlockAlign = 4, .BitsPerSample = 16});
    buffer->WriteBuffer(1, kBytes, image_.data(), 0);
    // The position event is created first and gets id 1, which DestroyedEventIsNotDelivered uses.
    const int32_t position = dx7.CreateEvent([this](int32_t) { ++positions_; });
    const int32_t end = dx7.CreateEvent([this](int32_t) { ++ends_; });
    std::vector<PositionNotify> list;
    // Offsets 0, 4410, 8820 and 13230; with the end at 17639 that makes the five entries passed
    // below.
    for (int32_t i = 0; i < 4; ++i) list.push_back({.Offset = i * kQuarter, .EventId = position});
    list.push_back({.Offset = kBytes - 1, .EventId = end});
    buffer->SetNotificationPositions(5, list);
    return buffer;
  }

  // Delivers events until `ends` end events came, or a few seconds passed.
  void WaitForEnds(DirectX7& dx7, int ends) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // On a timeout this just returns, so a test must check the counters itself.
    while (ends_ < ends && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      dx7.DeliverEvents();
    }
  }

  // The 16-bit values written to the disk device, from its first sound on.
  std::vector<int16_t> Heard() {
    sound_device::Close();
    const std::string raw = ReadTextFile(dir_.File("out.raw"));
    std::vector<int16_t> values(raw.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = static_cast<int16_t>(uint8_t(raw[2 * i]) | uint8_t(raw[2 * i + 1]) << 8);
    }
    // Skips the silence the device wrote before the sound. The first sample is 1000 on the left,
    // so the result starts on a left value and keeps the channels in step.
    std::size_t first = 0;
    while (first < values.size() && values[first] == 0) ++first;
    return {values.begin() + static_cast<long>(first), values.end()};
  }

  ScopedTempDir dir_;
  std::vector<uint8_t> image_;
  int positions_ = 0;
  int ends_ = 0;
};

TEST_F(Dx7Sound, PlaysTheBytesAndRaisesEachNotificationOnce) {
  DirectX7 dx7;
  auto sound = dx7.DirectSoundCreate("");
  auto buffer = MakeBuffer(dx7, *sound);
  EXPECT_EQ(buffer->GetStatus(), 0);
  buffer->Play(0);
  EXPECT_EQ(buffer->GetStatus(), kDsbStatusPlaying);
  WaitForEnds(dx7, 1);
  EXPECT_EQ(ends_, 1);
  // The end's event is raised as the last byte goes out: the buffer has stopped by then.
  EXPECT_EQ(buffer->GetStatus(), 0);
  EXPECT_EQ(positions_, 4);
  Cursors cursors;
  buffer->GetCurrentPosition(cursors);
  EXPECT_EQ(cursors.PlayCursor, kBytes);
  const std::vector<int16_t> heard = Heard();
  // The device may write silence after the sound, so more values than the 8820 are accepted.
  ASSERT_GE(heard.size(), std::size_t{kFrames * 2});
  for (int32_t i = 0; i < kFrames; ++i) {
    ASSERT_EQ(heard[2 * i], 1000 + i) << i;
    ASSERT_EQ(heard[2 * i + 1], -1000 - i) << i;
  }
}

TEST_F(Dx7Sound, LoopingPlayPassesTheEndAgainUntilStopped) {
  DirectX7 dx7;
  auto sound = dx7.DirectSoundCreate("");
  auto buffer = MakeBuffer(dx7, *sound);
  buffer->Play(kDsbPlayLooping);
  WaitForEnds(dx7, 3);
  EXPECT_EQ(buffer->GetStatus(), kDsbStatusPlaying | kDsbStatusLooping);
  buffer->Stop();
  EXPECT_EQ(buffer->GetStatus(), 0);
  EXPECT_GE(ends_, 3);
  // Each pass crosses four positions before its end, so three ends mean at least 12.
  EXPECT_GE(positions_, 12);
}

TEST_F(Dx7Sound, DestroyedEventIsNotDelivered) {
  DirectX7 dx7;
  auto sound = dx7.DirectSoundCreate("");
  auto buffer = MakeBuffer(dx7, *sound);
  dx7.DestroyEvent(1);  // the position event
  buffer->Play(0);
  WaitForEnds(dx7, 1);
  EXPECT_EQ(positions_, 0);
}

TEST_F(Dx7Sound, UnplayableFormatAndWrongPositionsAreFaults) {
  DirectX7 dx7;
  auto sound = dx7.DirectSoundCreate("");
  EXPECT_THROW(sound->CreateSoundBuffer({.BufferBytes = 100}, {.Channels = 3}), Dx7Error);
  auto buffer = MakeBuffer(dx7, *sound);
  // Offset 17640 is one past the last byte, 17639.
  EXPECT_THROW(buffer->SetNotificationPositions(1, {{.Offset = kBytes, .EventId = 1}}), Dx7Error);
  EXPECT_THROW(buffer->SetCurrentPosition(-1), Dx7Error);
  EXPECT_THROW(dx7.DirectSoundCreate("{other}"), Dx7Error);
}

}  // namespace
}  // namespace dx7_sound
