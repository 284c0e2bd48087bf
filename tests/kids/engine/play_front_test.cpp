// Plays through the front end, the DirectSound player and libsoundhatch4.so, with what would be
// heard written by SDL's disk back end.
#include "kids/engine/play_front.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "kids/engine/song_model.h"
#include "playback/play_dll.h"
#include "playback/play_image.h"
#include "playback/play_state.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/sound_services/sound_device/disk_audio.h"

using namespace totloom;

namespace {

// Plays short waves through the front end and checks the image handed to the player, the frames
// written to disk and the calls made to the main window. SetUp must select the disk audio before
// the driver is switched on, and a test waits for the end of play before it collects the frames.
// The ramp starts at 101 and its right channel is the negated left, so no frame of it is silent
// and swapped channels would show.
WaveType StereoRamp(int32_t frames) {
  std::vector<Sample> left, right;
  for (int32_t i = 1; i <= frames; ++i) {
    left.push_back(static_cast<Sample>(i + 100));
    right.push_back(static_cast<Sample>(-i - 100));
  }
  return MakeWave(left, right);
}

class PlayFrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDiskAudio(dir_.Path());
    // The player is given *library_, a fixture member, which outlives TearDown and so is still
    // there when the player is released.
    playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *library_);
    SetSoundDriver(true);
    ASSERT_EQ(PlayDriver, 1);
  }
  void TearDown() override {
    SetSoundDriver(false);
    ReleasePlayer();
  }
  bool WaitForEnd() {
    return WaitUntil([] {
      // The position is updated before each look at PlayState, so the check sees the current
      // state.
      playback::PlayDll->UpdatePlayPosition();
      return playback::PlayState == playback::kPlayStopped;
    });
  }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingMainWindow window_;
  std::unique_ptr<playback::SoundSlotLibrary> library_ =
      playback::SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
};

TEST_F(PlayFrontTest, LeadInIsSilenceBeforeTheWave) {
  const WaveType wave = StereoRamp(1000);
  PlayWaveWithLeadIn(wave, 0.75f, "Playing Tune", false);
  EXPECT_EQ(PlayKind, 0);
  // 0.75 s at 44100 frames a second is 33075 silent frames, and the wave adds 1000: 34075. The
  // image also holds silence counted by PlayImage_SilenceFrames, which is taken off first.
  EXPECT_EQ(playback::PlayImageFrames - playback::PlayImage_SilenceFrames(44100, false, 0), 34075);
  ASSERT_TRUE(WaitForEnd());
  const std::vector<StereoFrame> heard = FinishDiskAudio();
  const std::vector<StereoFrame> sounding = SoundingFrames(heard);
  // The silent frames drop out, which leaves exactly the 1000 of the ramp.
  ASSERT_EQ(sounding.size(), 1000u);
  EXPECT_EQ(sounding.front(), (StereoFrame{.Left = 101, .Right = -101}));
  // The image: 33,075 silent frames, then the wave.
  const uint8_t* pcm = playback::PlayImage.data() + 1 + playback::kWaveHeaderBytes;
  // A frame takes 4 bytes, two 16-bit channels, so 4 * f is the low byte of the left sample.
  for (int32_t f = 0; f < 33075; f += 1000) EXPECT_EQ(pcm[4 * f], 0) << f;
  EXPECT_EQ(pcm[4 * 33075], 101);
  EXPECT_EQ(window_.Calls, (std::vector<std::string>{"SoundStatus: Playing Tune", "PlayPosTimer"}));
}

TEST_F(PlayFrontTest, StatusTextsAndFields) {
  // Set before the play, because PlaySongWave records the song's tempo in PlayTempo.
  CurSong.Tempo = 250;
  const WaveType wave = StereoRamp(300);
  PlaySongWave(wave, 3, 17, false);
  EXPECT_EQ(PlayKind, 1);
  EXPECT_EQ(PlayTrackNo, 3);
  EXPECT_EQ(PlayStartCell, 17);
  EXPECT_EQ(PlayTempo, 250);
  // Track -1 stands for the whole song and gives the text "Playing All".
  PlaySongWave(wave, -1, 1, false);
  PlayAudio(wave, 2, false);
  EXPECT_EQ(PlayKind, 2);
  PlayAudio(wave, 0, false);
  std::vector<std::string> statuses;
  // The window also records calls such as PlayPosTimer, so only the status texts are picked out,
  // in the order of the four plays.
  for (const std::string& call : window_.Calls) {
    if (call.starts_with("SoundStatus")) statuses.push_back(call);
  }
  EXPECT_EQ(statuses,
            (std::vector<std::string>{"SoundStatus: Playing Track 3", "SoundStatus: Playing All",
                                      "SoundStatus: Playing Recorded", "SoundStatus: Playing"}));
  ASSERT_TRUE(WaitForEnd());
}

TEST_F(PlayFrontTest, WithTheDriverOffNothingChanges) {
  SetSoundDriver(false);
  EXPECT_EQ(PlayDriver, 0);
  // 9 and 5 differ from the 3 and 1 that this call would set with the driver on, so a write to
  // either one would show.
  PlayTrackNo = 9;
  PlayKind = 5;
  PlaySongWave(StereoRamp(10), 3, 4, true);
  EXPECT_EQ(PlayTrackNo, 9);
  EXPECT_EQ(PlayKind, 5);
  EXPECT_TRUE(window_.Calls.empty());
}

}  // namespace
