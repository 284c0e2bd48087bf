// The DirectX 7 player: its notification list, and plays on the DirectX 7 sound objects with
// what would be heard written by SDL's disk back end.
#include "playback/play_dx7.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "playback/play_image.h"
#include "playback/play_state.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/playback/fake_slot_library.h"
#include "tests/sound_services/sound_device/disk_audio.h"

using namespace platform;
using namespace playback;

namespace {

using dx7_sound::PositionNotify;

TEST(PlayDx7NotifyBytes, FortyMillisecondsOfEachFormat) {
  struct Case {
    int32_t Channels;
    int32_t Bits;
    int32_t Rate;
    int32_t Bytes;
  };
  const Case cases[] = {
      {.Channels = 1, .Bits = 8, .Rate = 11025, .Bytes = 441},
      {.Channels = 2, .Bits = 8, .Rate = 11025, .Bytes = 882},
      {.Channels = 1, .Bits = 16, .Rate = 22050, .Bytes = 1764},
      {.Channels = 2, .Bits = 16, .Rate = 22050, .Bytes = 3528},
      {.Channels = 2, .Bits = 16, .Rate = 44100, .Bytes = 7056},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayDx7_NotifyBytes(c.Channels, c.Bits, c.Rate), c.Bytes)
        << c.Channels << " x " << c.Bits << " bits at " << c.Rate;
  }
}

TEST(PlayDx7NotifyList, PositionsEveryStepThenTheLastByte) {
  struct Case {
    int32_t Bytes;
    std::vector<int32_t> Offsets;  // all but the last raise the position event
  };
  const Case cases[] = {
      {.Bytes = 1000, .Offsets = {0, 441, 999}},
      {.Bytes = 882, .Offsets = {0, 441, 881}},  // a whole number of steps
      {.Bytes = 100, .Offsets = {99}},           // shorter than one step: only the end
  };
  for (const Case& c : cases) {
    const std::vector<PositionNotify> list = PlayDx7_NotifyList(c.Bytes, 441, 5, 6);
    ASSERT_EQ(list.size(), c.Offsets.size()) << c.Bytes;
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].Offset, c.Offsets[i]) << c.Bytes << " entry " << i;
      EXPECT_EQ(list[i].EventId, i + 1 < list.size() ? 5 : 6) << c.Bytes << " entry " << i;
    }
  }
}

std::vector<StereoFrame> Ramp(int32_t frames) {
  std::vector<StereoFrame> all;
  for (int32_t i = 1; i <= frames; ++i) {
    all.push_back({static_cast<int16_t>(i % 20000 + 1), static_cast<int16_t>(-(i % 15000) - 3)});
  }
  return all;
}

class PlayDx7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDiskAudio(dir_.Path());
    PlayState = kPlayStopped;
    PlayStartSample = 1000;
    PlayPosition = 0;
  }

  // Makes PlayImage a 16-bit stereo image of `frames` with no silence after them.
  void MakeImage(const std::vector<StereoFrame>& frames) {
    const auto count = static_cast<int32_t>(frames.size());
    SampleArray left(count), right(count);
    for (int32_t i = 1; i <= count; ++i) {
      left[i] = frames[static_cast<std::size_t>(i - 1)].Left;
      right[i] = frames[static_cast<std::size_t>(i - 1)].Right;
    }
    PlayImage = PlayImage_Build(16, 2, 44100, count, 0, left, right);
    PlayImageBits = 16;
    PlayImageChannels = 2;
    PlayImageRate = 44100;
    PlayImageFrames = count;
  }

  // Delivers the notifications, as the owner's loop does, until `done` holds.
  bool DeliverUntil(const std::function<bool()>& done) {
    return WaitUntil([&] {
      player_.DeliverEvents();
      return done();
    });
  }
  bool Raised(const std::string& event) const {
    return std::find(events_.Events.begin(), events_.Events.end(), event) != events_.Events.end();
  }

  ScopedTempDir dir_;
  bool loop_on_ = false;
  RecordingPlayEvents events_;
  PlayDx7Class player_{
      events_, {.LoopPlayOn = [this] { return loop_on_; }, .LoopDelayMs = [] { return 0; }}};
};

TEST_F(PlayDx7Test, PlayFollowsThePositionAndEndsAtTheBuffersEnd) {
  const std::vector<StereoFrame> wave = Ramp(44100);
  MakeImage(wave);
  ASSERT_TRUE(player_.PutONDx7Ds(7));
  ASSERT_TRUE(player_.PlayMe(false));
  EXPECT_EQ(PlayState, kPlayPlaying);
  EXPECT_EQ(events_.Events, (std::vector<std::string>{"S2|Stopped", "S2|Playing"}));
  std::vector<int32_t> positions;
  ASSERT_TRUE(DeliverUntil([&] {
    positions.push_back(PlayPosition);
    return PlayState == kPlayStopped;
  }));
  EXPECT_EQ(events_.Events.back(), "S2|Play Done");
  // The position notifications moved the position on while the sound played.
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_TRUE(std::any_of(positions.begin(), positions.end(),
                          [](int32_t p) { return p > 1000 && p < 1000 + 44100; }));
  player_.UpdatePlayPosition();
  EXPECT_EQ(PlayPosition, 1000 + 44100);
  EXPECT_EQ(TrimSilence(FinishDiskAudio()), wave);
}

TEST_F(PlayDx7Test, LoopingPlayCountsEachPassAndEndsWhenTheLoopSettingGoesOff) {
  loop_on_ = true;
  const std::vector<StereoFrame> pass = Ramp(8820);
  MakeImage(pass);
  ASSERT_TRUE(player_.PutONDx7Ds(7));
  ASSERT_TRUE(player_.PlayMe(true));
  EXPECT_EQ(PlayState, kPlayLooping);
  ASSERT_TRUE(DeliverUntil([this] { return Raised("S2|Playing Loop 3"); }));
  EXPECT_EQ(PlayState, kPlayLooping);
  loop_on_ = false;
  ASSERT_TRUE(DeliverUntil([] { return PlayState == kPlayStopped; }));

  // "Stopped", then the loop count from 0 up, one pass at a time, then "Play Done": once for the
  // first pass that ended after the setting went off, and again for each pass that had ended
  // while its event waited to be delivered (the device goes on at its own speed).
  const std::vector<std::string>& events = events_.Events;
  ASSERT_GE(events.size(), 6u);
  EXPECT_EQ(events.front(), "S2|Stopped");
  const auto first_done = std::find(events.begin(), events.end(), "S2|Play Done");
  ASSERT_NE(first_done, events.end());
  // Two events come before the first count: "Stopped" and "Playing Loop 0".
  ASSERT_GE(first_done - events.begin(), 2 + 3);
  const auto passes_counted = static_cast<std::size_t>(first_done - events.begin() - 2);
  for (std::size_t i = 0; i <= passes_counted; ++i) {
    EXPECT_EQ(events[i + 1], "S2|Playing Loop " + std::to_string(i));
  }
  EXPECT_TRUE(std::all_of(first_done, events.end(),
                          [](const std::string& event) { return event == "S2|Play Done"; }));
  // Every counted pass was heard whole, and nothing but the wave's passes, however many the
  // device played before the stop (which may cut the last frames of a pass whose end it had
  // already reported: they were still on their way through the device).
  const std::vector<StereoFrame> heard = SoundingFrames(FinishDiskAudio());
  ASSERT_GT(heard.size(), passes_counted * pass.size());
  const std::vector<StereoFrame> passes = Repeated(pass, heard.size() / pass.size() + 1);
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), passes.begin()));
}

TEST_F(PlayDx7Test, PlayThatEndsWhileTheLoopSettingIsOnBecomesALoop) {
  const std::vector<StereoFrame> pass = Ramp(8820);
  MakeImage(pass);
  ASSERT_TRUE(player_.PutONDx7Ds(7));
  ASSERT_TRUE(player_.PlayMe(false));
  loop_on_ = true;
  ASSERT_TRUE(DeliverUntil([this] { return Raised("S2|Playing Loop 1"); }));
  EXPECT_EQ(PlayState, kPlayLooping);
  // The buffer itself loops now: its end comes round again.
  ASSERT_TRUE(DeliverUntil([this] { return Raised("S2|Playing Loop 2"); }));
  EXPECT_TRUE(player_.StopPlay());
  EXPECT_EQ(PlayState, kPlayStopped);
  EXPECT_EQ(events_.Events.back(), "S2|Stopped");
  const std::vector<StereoFrame> heard = SoundingFrames(FinishDiskAudio());
  ASSERT_GE(heard.size(), 2 * pass.size());
  const std::vector<StereoFrame> passes = Repeated(pass, heard.size() / pass.size() + 1);
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), passes.begin()));
}

TEST_F(PlayDx7Test, PauseKeepsThePositionAndContinueLosesNothing) {
  const std::vector<StereoFrame> wave = Ramp(44100 * 2);
  MakeImage(wave);
  ASSERT_TRUE(player_.PutONDx7Ds(7));
  ASSERT_TRUE(player_.PlayMe(false));
  ASSERT_TRUE(DeliverUntil([] { return PlayPosition > 1000 + 20000; }));
  player_.PlayPause();
  EXPECT_EQ(PlayState, kPlayPaused);
  player_.UpdatePlayPosition();
  const int32_t paused_at = PlayPosition;
  ASSERT_TRUE(DeviceFrames().WaitForMore(8192));
  player_.DeliverEvents();
  player_.UpdatePlayPosition();
  EXPECT_EQ(PlayPosition, paused_at);
  EXPECT_EQ(PlayState, kPlayPaused);
  player_.PlayContinue();
  EXPECT_EQ(PlayState, kPlayPlaying);
  ASSERT_TRUE(DeliverUntil([] { return PlayState == kPlayStopped; }));
  EXPECT_EQ(events_.Events.back(), "S2|Play Done");
  EXPECT_EQ(SoundingFrames(FinishDiskAudio()), wave);
}

TEST_F(PlayDx7Test, StopEndsTheSoundAndReplayPlaysItFromItsStart) {
  // The device as slow as real time: the stop must come while the wave still plays, however
  // long a loaded machine keeps the test from it.
  UseDiskAudio(dir_.Path(), 23);
  const std::vector<StereoFrame> wave = Ramp(44100 * 2);
  MakeImage(wave);
  ASSERT_TRUE(player_.PutONDx7Ds(7));
  ASSERT_TRUE(player_.PlayMe(false));
  ASSERT_TRUE(DeliverUntil([] { return PlayPosition > 1000 + 10000; }));
  EXPECT_TRUE(player_.StopPlay());
  EXPECT_EQ(PlayState, kPlayStopped);
  player_.UpdatePlayPosition();
  const int32_t stopped_at = PlayPosition;
  ASSERT_TRUE(DeviceFrames().WaitForMore(8192));
  player_.DeliverEvents();
  player_.UpdatePlayPosition();
  EXPECT_EQ(PlayPosition, stopped_at);
  EXPECT_FALSE(Raised("S2|Play Done"));

  player_.PlayReplay();
  EXPECT_EQ(PlayState, kPlayPlaying);
  ASSERT_TRUE(DeliverUntil([] { return PlayState == kPlayStopped; }));
  const std::vector<StereoFrame> heard = SoundingFrames(FinishDiskAudio());
  ASSERT_GT(heard.size(), wave.size());
  EXPECT_LT(heard.size(), 2 * wave.size());
  EXPECT_TRUE(std::equal(wave.begin(), wave.end(), heard.end() - wave.size()));
}

TEST_F(PlayDx7Test, ReleaseStopsTheSound) {
  const std::vector<StereoFrame> wave = Ramp(44100 * 2);
  MakeImage(wave);
  int64_t mixed_while_playing = 0;
  DeviceFrames frames;
  {
    PlayDx7Class player(events_,
                        {.LoopPlayOn = [] { return true; }, .LoopDelayMs = [] { return 0; }});
    ASSERT_TRUE(player.PutONDx7Ds(7));
    ASSERT_TRUE(player.PlayMe(true));
    EXPECT_EQ(PlayState, kPlayLooping);
  }
  mixed_while_playing = frames.Count();
  EXPECT_EQ(PlayState, kPlayStopped);
  EXPECT_EQ(events_.Events.back(), "S2|Stopped");
  // The device goes on; nothing more sounds (one buffer may have been on its way).
  ASSERT_TRUE(frames.WaitForMore(8192));
  EXPECT_LE(SoundingFrames(FinishDiskAudio()).size(), mixed_while_playing + 4096);
}

TEST_F(PlayDx7Test, PlayWithoutDeviceOrImageFails) {
  MakeImage(Ramp(100));
  EXPECT_FALSE(player_.PlayMe(false));
  EXPECT_EQ(events_.Events, (std::vector<std::string>{"S2|Stopped", "S2|Play Failed"}));
  EXPECT_EQ(PlayState, kPlayStopped);
  EXPECT_THROW(player_.PlayContinue(), AppError);
  player_.PlayReplay();  // nothing to replay: ends quietly
  EXPECT_EQ(PlayState, kPlayStopped);

  ASSERT_TRUE(player_.PutONDx7Ds(7));
  PlayImage = ImageBytes(0);
  events_.Events.clear();
  EXPECT_FALSE(player_.PlayMe(false));
  EXPECT_EQ(events_.Events, (std::vector<std::string>{"S2|Stopped", "S2|Play Failed"}));
}

TEST_F(PlayDx7Test, StartWithoutSoundCardFailsAndLeavesNothingToPlayWith) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  MakeImage(Ramp(100));
  EXPECT_FALSE(player_.PutONDx7Ds(7));
  EXPECT_FALSE(player_.PlayMe(false));
  EXPECT_EQ(events_.Events.back(), "S2|Play Failed");
}

}  // namespace
