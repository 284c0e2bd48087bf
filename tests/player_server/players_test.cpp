// The two players of PlayDllClass, heard through SDL's disk back end: the DirectSound player's
// waiting buffer, loop end and stop, the system-sound player's loop, and the fall-back when no
// sound device can be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "player_server/play_api_class.h"
#include "player_server/play_dll_class.h"
#include "player_server/play_image_state.h"
#include "sound_services/sound_device/wave_image_player.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/player_server/play_dll_client.h"
#include "tests/sound_services/sound_device/disk_audio.h"

using namespace platform::localserver;
using namespace playwick;
using namespace wavecore;

namespace {

using Events = std::vector<std::string>;

// Stands in for PlayDllClass as the listener when a test drives PlayApiClass directly. It writes
// the same "Msg|Ttl" text as RecordedEvents, so expectations read alike.
struct RecordedPlayerEvents final : playback::PlayMessageObserver {
  void MsgBoxOb(const std::string& Msg, const std::string& Ttl) override {
    Events.push_back(Msg + "|" + Ttl);
  }
  std::vector<std::string> Events;
};

// Needs a stereo wave: Right is indexed up to Left's length, and a mono RampWave leaves it empty.
std::vector<StereoFrame> FramesOf(const ClientWave& wave) {
  std::vector<StereoFrame> frames;
  for (std::size_t i = 0; i < wave.Left.size(); ++i)
    frames.push_back({wave.Left[i], wave.Right[i]});
  return frames;
}

// A 16-bit stereo wave at the device's rate, different from RampWave's from its first frame.
ClientWave OtherWave(int32_t frames) {
  ClientWave wave = RampWave(16, 2, 44100, frames);
  // RampWave's left samples are at least 1, so after negation each one is below zero. The sign of
  // Left thus tells which wave a recorded frame belongs to.
  for (int16_t& s : wave.Left) s = static_cast<int16_t>(-s);
  return wave;
}

// The players' own reports, without the image builder's.
Events PlayerEvents(const Events& all) {
  Events players;
  for (const std::string& e : all) {
    // Keeps the "S2|" status lines and so drops message boxes and the "S1|" event. "Play Done"
    // passes, because the builder's "Done" is compared as a whole string.
    if (e.starts_with("S2|") && e != "S2|Writing to Play Buffer" && e != "S2|Done") {
      players.push_back(e.substr(3));
    }
  }
  return players;
}

// Plays through SDL into a file in dir_, so that tests can compare the very frames sent to the
// device. dir_ is declared first and so destroyed last, after the player that may still use the
// device.
class PlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end has to be set before a test calls DxObj or plays, which is when a device is
    // wanted.
    UseDiskAudio(dir_.Path(), 5);
    PlayImage = playback::ImageBytes(0);
    LoopPlay_ON = false;
    LoopDelay = 0;
    object_.Advise(&events_);
  }
  void TearDown() override { object_.Unadvise(&events_); }

  // Runs the server's loop, as the server does between calls, until `done` holds.
  bool ServeUntil(const std::function<bool()>& done) {
    // Each poll first runs the pending events and then tests the condition, so an event raised by
    // that run is seen at once. Without DoEvents the loop would stand still while the test waits.
    return WaitUntil([&] {
      loop_.DoEvents();
      return done();
    });
  }
  bool Raised(const std::string& event) const {
    return std::find(events_.Events.begin(), events_.Events.end(), event) != events_.Events.end();
  }

  ScopedTempDir dir_;
  EventLoop loop_;
  std::shared_ptr<PlayDllClass> player_ = std::make_shared<PlayDllClass>(loop_);
  PlayDllClass& object_ = *player_;
  PlayDllClient client_{player_};
  RecordedEvents events_;
};

TEST_F(PlayersTest, SecondPlayWaitsForTheFirstToEnd) {
  // DxObj answers with the number of the player chosen: 1 is the DirectSound player, 2 the
  // system-sound player.
  ASSERT_EQ(client_.DxObj(7), 1);
  // Half a second of sound, long enough for the second wave, a quarter of a second, to arrive
  // while the first still plays.
  const ClientWave first = RampWave(16, 2, 44100, 22050);
  const ClientWave second = OtherWave(11025);
  ASSERT_TRUE(client_.WriteWaveMemo(first, true, false));
  ASSERT_TRUE(client_.WriteWaveMemo(second, true, false));
  ASSERT_TRUE(ServeUntil([this] { return Raised("S2|Play Done"); }));
  // The second "Playing" comes when the waiting buffer gets its turn. "Play Done" comes once,
  // after both.
  EXPECT_EQ(PlayerEvents(events_.Events),
            (Events{"Playing", "Waiting to Play", "Playing", "Play Done"}));
  std::vector<StereoFrame> both = FramesOf(first);
  const std::vector<StereoFrame> then = FramesOf(second);
  both.insert(both.end(), then.begin(), then.end());
  // 22050 + 11025 frames in order, with none lost, repeated or mixed where one wave follows the
  // other.
  EXPECT_EQ(SoundingFrames(FinishDiskAudio()), both);
  EXPECT_EQ(object_.DirectSoundPlayer()->Playing(), 0);
}

TEST_F(PlayersTest, LoopEndsAtThePassEndOnceLoopingIsSwitchedOff) {
  ASSERT_EQ(client_.DxObj(7), 1);
  client_.SetLoopPlayOn(true);
  const ClientWave pass = RampWave(16, 2, 44100, 44100);
  ASSERT_TRUE(client_.WriteWaveMemo(pass, true, true));
  // Switched off while the first one-second pass should still be playing. The player must let the
  // pass finish instead of cutting it.
  client_.SetLoopPlayOn(false);
  ASSERT_TRUE(ServeUntil([this] { return Raised("S2|Play Done"); }));
  EXPECT_EQ(PlayerEvents(events_.Events), (Events{"Playing", "Play Done"}));
  // The whole pass, and at most a little of the next one before the stop came.
  const std::vector<StereoFrame> heard = SoundingFrames(FinishDiskAudio());
  const std::vector<StereoFrame> once = FramesOf(pass);
  // Must stop the test on failure: the comparison below reads once.size() frames from heard.
  ASSERT_GE(heard.size(), once.size());
  EXPECT_LT(heard.size(), 2 * once.size());
  EXPECT_TRUE(std::equal(once.begin(), once.end(), heard.begin()));
  // Whatever follows the full pass must be the beginning of the same wave, as a loop that was
  // stopped late would leave it.
  EXPECT_TRUE(
      std::equal(heard.begin() + static_cast<long>(once.size()), heard.end(), once.begin()));
}

TEST_F(PlayersTest, StopReportsEachStartedBufferAndDropsTheWaitingOne) {
  ASSERT_EQ(client_.DxObj(7), 1);
  // Two seconds of sound, so the stop arrives well before its end and the second wave is still
  // waiting.
  ASSERT_TRUE(client_.WriteWaveMemo(RampWave(16, 2, 44100, 88200), true, false));
  ASSERT_TRUE(client_.WriteWaveMemo(OtherWave(4410), true, false));
  events_.Events.clear();
  client_.StopPlay();
  // One buffer had started, so there is one report; the waiting buffer goes without any. The
  // second StopPlay finds nothing started and adds nothing.
  EXPECT_EQ(events_.Events, (Events{"S2|Stopped"}));
  EXPECT_EQ(object_.DirectSoundPlayer()->Waiting(), 0);
  client_.StopPlay();
  EXPECT_EQ(events_.Events, (Events{"S2|Stopped"}));
  // Nothing of the waiting wave was heard, and the long one was cut short.
  const std::vector<StereoFrame> heard = SoundingFrames(FinishDiskAudio());
  EXPECT_LT(heard.size(), 88200u);
  // A left sample below zero would come from OtherWave, the buffer that was dropped.
  for (const StereoFrame& f : heard) ASSERT_GT(f.Left, 0);
}

TEST_F(PlayersTest, ReplayPlaysTheLastImageAgain) {
  ASSERT_EQ(client_.DxObj(7), 1);
  const ClientWave wave = RampWave(16, 2, 44100, 4410);
  // Builds the image without playing it, so whatever is heard comes from RePlay.
  ASSERT_TRUE(client_.WriteWaveMemo(wave, false, false));
  client_.RePlay();
  ASSERT_TRUE(ServeUntil([this] { return Raised("S2|Play Done"); }));
  EXPECT_EQ(PlayerEvents(events_.Events), (Events{"Playing", "Play Done"}));
  EXPECT_EQ(SoundingFrames(FinishDiskAudio()), FramesOf(wave));
}

TEST_F(PlayersTest, SystemSoundPlayerLoopsWhileLoopingIsAllowedWhateverLoopMe) {
  const ClientWave pass = RampWave(16, 2, 44100, 4410);
  ASSERT_TRUE(client_.WriteWaveMemo(pass, false, false));
  RecordedPlayerEvents player_events;
  // Created directly, without DxObj. It plays the global PlayImage that the line above the
  // recorder built, so the image must exist before PlayMe.
  PlayApiClass player(player_events);
  LoopPlay_ON = true;
  // LoopMe is false, yet the sound repeats because LoopPlay_ON is true.
  ASSERT_TRUE(player.PlayMe(false));
  EXPECT_EQ(player_events.Events, (Events{"S2|Playing"}));
  // The device has written three passes' worth and the sound still plays.
  const std::string file = dir_.File("device.raw");
  ASSERT_TRUE(WaitUntil([&] {
    std::error_code error;
    // On failure, such as a file not yet created, file_size returns the largest possible value,
    // which would pass the comparison. The error is therefore tested too, after the call that sets
    // it. Three passes are 3 * 4410 * 4 = 52920 bytes.
    return std::filesystem::file_size(file, error) > 3 * pass.Left.size() * 4 && !error;
  }));
  EXPECT_TRUE(sound_device::WaveImagePlaying());
  player.StopPlay();
  const std::vector<StereoFrame> heard = SoundingFrames(FinishDiskAudio());
  const std::vector<StereoFrame> once = FramesOf(pass);
  ASSERT_GE(heard.size(), 2 * once.size());
  // The delay is 0, so passes join without a gap: frame 4410 must equal frame 0 again.
  for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], once[i % once.size()]) << i;
}

TEST_F(PlayersTest, WithoutASoundDeviceTheSystemSoundPlayerIsChosen) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // SDL finds no driver of that name, so no device opens and DxObj falls back to 2. The variable
  // is set after SetUp, which chose the disk back end, and before this call.
  EXPECT_EQ(client_.DxObj(7), 2);
  EXPECT_EQ(object_.Driver(), 2);
  ASSERT_TRUE(client_.WriteWaveMemo(RampWave(16, 2, 44100, 10), true, false));
  // The fall-back player cannot play either. Two failure reports come, against one when no player
  // was chosen, and WriteWaveMemo still returns true for the image.
  EXPECT_EQ(PlayerEvents(events_.Events), (Events{"Play Failed", "Play Failed"}));
}

}  // namespace
