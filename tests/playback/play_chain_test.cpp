// Waves played through the whole chain: front end, DirectSound player, libsoundhatch4.so and
// the sound device, with what would be heard written by SDL's disk back end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "playback/play_api.h"
#include "playback/play_dll.h"
#include "playback/play_image.h"
#include "playback/play_state.h"
#include "sound_services/sound_device/wave_image_player.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "tests/playback/fake_slot_library.h"
#include "tests/sound_services/sound_device/disk_audio.h"

using namespace playback;

namespace {

// 16-bit stereo at 44100 with no silent frame, none alike within 15000 frames.
WaveType ChainStereo16(int32_t frames) {
  // Left runs from 1 to 20000 and right from -3 to -15002, so neither can be 0. At i = 20000 left
  // wraps to 0 + 1 = 1. The tests that search for or drop silent frames rest on this.
  std::vector<Sample> left;
  std::vector<Sample> right;
  for (int32_t i = 1; i <= frames; ++i) {
    left.push_back(static_cast<Sample>(i % 20000 + 1));
    right.push_back(static_cast<Sample>(-(i % 15000) - 3));
  }
  return MakeWave(left, right, 16, 44100);
}

// Left and Right count from 1, so the loop runs to Length inclusive and leaves element 0 out.
std::vector<StereoFrame> FramesOf(const WaveType& wave) {
  std::vector<StereoFrame> frames;
  for (int32_t i = 1; i <= wave.Length; ++i) frames.push_back({wave.Left[i], wave.Right[i]});
  return frames;
}

// The image's PCM bytes.
std::vector<uint8_t> ImageData() {
  // The image counts from 1 too: its 44 header bytes are elements 1 to 44, and the samples start
  // at 45. The end pointer is one past element Upper().
  return std::vector<uint8_t>(PlayImage.data() + 45, PlayImage.data() + 1 + PlayImage.Upper());
}

class PlayChainTest : public ::testing::Test {
 protected:
  // The play state and image are globals that outlive a test, so they are put back here. The disk
  // back end is chosen before the player is made.
  void SetUp() override {
    UseDiskAudio(dir_.Path());
    PlayImage = ImageBytes(0);
    PlayState = kPlayStopped;
    PlayStartSample = 1;
    // DxObj takes the window token and hands back its result in the same variable: 1 when the
    // player was made. Starting from 5 keeps the token apart from that result.
    int32_t code = 5;
    front_.DxObj(code);
    ASSERT_EQ(code, 1);
  }

  bool Play(const WaveType& wave, bool loop = false) {
    return front_.WriteWaveMemo(wave.Bits, wave.Channels, wave.SampleRate, wave.Length, wave.Left,
                                wave.Right, true, loop);
  }
  // Follows the play as the play-position timer does, until it has ended.
  bool WaitForEnd() {
    // PlayState does not turn to stopped by itself here; UpdatePlayPosition has to be called for
    // the end of the sound to be noticed.
    return WaitUntil([this] {
      front_.UpdatePlayPosition();
      return PlayState == kPlayStopped;
    });
  }

  ScopedTempDir dir_;
  bool loop_on_ = false;
  int32_t delay_ms_ = 500;
  // Declared before front_, whose initializer dereferences it, and so also destroyed after it.
  std::unique_ptr<SoundSlotLibrary> library_ =
      SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
  // The settings are read through callbacks, so a test can change loop_on_ and delay_ms_ after the
  // front end is built.
  PlayDllClass front_{
      {.LoopPlayOn = [this] { return loop_on_; }, .LoopDelayMs = [this] { return delay_ms_; }},
      *library_};
};

TEST_F(PlayChainTest, DeviceFormatWaveComesOutAsTheImageDataAfterTheLeadingSilence) {
  const WaveType wave = ChainStereo16(3000);
  ASSERT_TRUE(Play(wave));
  EXPECT_EQ(PlayState, kPlayPlaying);
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(PlayPosition, 0);
  const std::vector<StereoFrame> heard = FinishDiskAudio();
  // The device writes silence until the play starts. As the wave has no silent frame, the first
  // frame that is not silent is the wave's first.
  const auto start = std::find_if(heard.begin(), heard.end(),
                                  [](const StereoFrame& f) { return f != StereoFrame{}; });
  const std::vector<StereoFrame> image = ConvertedFrames(ImageData(), {.Channels = 2, .Bits = 16});
  // A play without looping gets 50 ms of silence after it, 44100 * 0.05 = 2205 frames, whatever
  // delay_ms_ says.
  ASSERT_EQ(image.size(), 3000u + 2205u);
  // Must hold before the range below is built, or it would run past the end of what was heard.
  ASSERT_GE(heard.end() - start, static_cast<std::ptrdiff_t>(image.size()));
  EXPECT_EQ(std::vector<StereoFrame>(start, start + static_cast<std::ptrdiff_t>(image.size())),
            image);
  // The comparison above takes its frames from the image; this one goes back to the wave given, so
  // an error in building the image shows as well.
  EXPECT_EQ(TrimSilence(heard), FramesOf(wave));
}

TEST_F(PlayChainTest, OtherFormatsComeOutAsTheDeviceConvertsTheImage) {
  std::vector<Sample> samples;
  for (int32_t i = 0; i < 4000; ++i) samples.push_back(static_cast<Sample>(i % 100 + 1));
  ASSERT_TRUE(Play(MakeWave(samples, {}, 8, 22050)));
  ASSERT_TRUE(WaitForEnd());
  const std::vector<StereoFrame> expected =
      TrimSilence(ConvertedFrames(ImageData(), {.Channels = 1, .SampleRate = 22050, .Bits = 8}));
  // This wave is converted on its way to the device, so a difference of up to 2 is accepted where
  // the device-format wave must match exactly.
  EXPECT_LE(LargestDifference(TrimSilence(FinishDiskAudio()), expected), 2);
}

TEST_F(PlayChainTest, LoopingPlaysTheWaveAgainAfterTheLoopDelay) {
  loop_on_ = true;
  // Set before the play, because the delay becomes silence inside the image: 100 ms at 44100 is
  // 4410 frames.
  delay_ms_ = 100;
  const WaveType wave = ChainStereo16(2000);
  ASSERT_TRUE(Play(wave, true));
  EXPECT_EQ(PlayState, kPlayLooping);
  const std::vector<StereoFrame> once = FramesOf(wave);
  // More than 4000 sounding frames means two whole passes were heard and a third has begun.
  ASSERT_TRUE(WaitUntil([&] { return SoundingFrames(HeardSoFar()).size() > 2 * once.size(); }));
  // Has to come before WaitForEnd: while the state is looping, a silent library counts as the gap
  // between two passes and does not end the play.
  front_.SetLooping(false);
  EXPECT_EQ(PlayState, kPlayPlaying);
  ASSERT_TRUE(WaitForEnd());
  // A pass the library was starting again as the loop went off plays to its end: the device
  // mixes an image's length more, and a few buffers to bring it to the file, before what it
  // played is read.
  const auto image_frames = static_cast<int64_t>(once.size()) + 4410;
  ASSERT_TRUE(DeviceFrames().WaitForMore(image_frames + 8192));
  const std::vector<StereoFrame> heard = FinishDiskAudio();
  // Rounding down hides nothing: a pass cut short would leave extra frames, and the comparison
  // with whole passes would fail.
  const std::size_t passes = SoundingFrames(heard).size() / once.size();
  EXPECT_GE(passes, 2u);
  EXPECT_EQ(SoundingFrames(heard), Repeated(once, passes));
  // Each pass is followed by the image's 4410 frames of silence, and the library's gap as long
  // as the device went on meanwhile.
  std::vector<std::size_t> gaps;
  // A gap is recorded when sound resumes after it. The silence at both ends is trimmed first, so n
  // passes give n - 1 gaps.
  std::size_t silent = 0;
  for (const StereoFrame& frame : TrimSilence(heard)) {
    if (frame == StereoFrame{}) {
      ++silent;
    } else if (silent > 0) {
      gaps.push_back(silent);
      silent = 0;
    }
  }
  EXPECT_EQ(gaps.size(), passes - 1);
  for (std::size_t gap : gaps) EXPECT_GE(gap, 4410u);
}

TEST_F(PlayChainTest, PauseAndContinueLoseNothing) {
  // Two seconds, 88200 frames, so that the pause past frame 20000 comes well before the end.
  const WaveType wave = ChainStereo16(44100 * 2);
  ASSERT_TRUE(Play(wave));
  ASSERT_TRUE(WaitUntil([this] {
    front_.UpdatePlayPosition();
    return PlayPosition > 20000;
  }));
  front_.PlayPause();
  EXPECT_EQ(PlayState, kPlayPaused);
  const int32_t paused_at = PlayPosition;
  ASSERT_TRUE(DeviceFrames().WaitForMore(8192));
  front_.UpdatePlayPosition();
  EXPECT_EQ(PlayState, kPlayPaused);
  EXPECT_GE(PlayPosition, paused_at);
  // Some frames may have played between the last poll and the pause. A sound that had not paused
  // would be about 8192 frames further on, well past this limit.
  EXPECT_LT(PlayPosition, paused_at + 4096);
  front_.PlayContinue();
  EXPECT_EQ(PlayState, kPlayPlaying);
  ASSERT_TRUE(WaitForEnd());
  // The silence of the pause is dropped, so equality means that no frame was lost, repeated or
  // moved.
  EXPECT_EQ(SoundingFrames(FinishDiskAudio()), FramesOf(wave));
}

TEST_F(PlayChainTest, StopEndsTheSoundAndReplayStartsItAgain) {
  const WaveType wave = ChainStereo16(44100 * 2);
  ASSERT_TRUE(Play(wave));
  ASSERT_TRUE(WaitUntil([this] {
    front_.UpdatePlayPosition();
    return PlayPosition > 10000;
  }));
  front_.StopPlay();
  EXPECT_EQ(PlayState, kPlayStopped);
  front_.PlayReplay();
  EXPECT_EQ(PlayState, kPlayPlaying);
  ASSERT_TRUE(WaitForEnd());
  const std::vector<StereoFrame> sounding = SoundingFrames(FinishDiskAudio());
  const std::vector<StereoFrame> whole = FramesOf(wave);
  // What was heard is the cut first play followed by the whole replay. This shows that the first
  // play sounded, and keeps the subtraction below inside the vector.
  ASSERT_GT(sounding.size(), whole.size());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), sounding.end() - whole.size()));
}

TEST_F(PlayChainTest, SystemSoundPlayerPlaysTheWholeImage) {
  RecordingPlayEvents events;
  const WaveType wave = ChainStereo16(3000);
  // With the play flag false the front end just builds PlayImage, which the system sound player
  // then takes up.
  ASSERT_TRUE(front_.WriteWaveMemo(16, 2, 44100, 3000, wave.Left, wave.Right, false, false));
  PlayApiClass player(events,
                      {.LoopPlayOn = [] { return false; }, .LoopDelayMs = [] { return 500; }});
  // The argument does not decide about looping: true here plays once because the loop setting is
  // off, and the looping test passes false.
  EXPECT_TRUE(player.PlayMe(true));
  EXPECT_EQ(events.Events, std::vector<std::string>{"S2|Played"});
  EXPECT_EQ(PlayState, kPlayStopped);
  // PlayMe returns while the sound is still going and PlayState does not show it, so the device is
  // asked before the output is closed.
  ASSERT_TRUE(WaitUntil([] { return !sound_device::WaveImagePlaying(); }));
  EXPECT_EQ(TrimSilence(FinishDiskAudio()), FramesOf(wave));
}

TEST_F(PlayChainTest, SystemSoundPlayerLoopsByTheLoopSettingUntilStopped) {
  RecordingPlayEvents events;
  const WaveType wave = ChainStereo16(500);
  ASSERT_TRUE(front_.WriteWaveMemo(16, 2, 44100, 500, wave.Left, wave.Right, false, false));
  PlayApiClass player(events,
                      {.LoopPlayOn = [] { return true; }, .LoopDelayMs = [] { return 500; }});
  EXPECT_TRUE(player.PlayMe(false));
  // Longer than the image with its half second of silence: it has come round at least once.
  ASSERT_TRUE(DeviceFrames().WaitForMore(500 + 22050 + 8192));
  EXPECT_TRUE(sound_device::WaveImagePlaying());
  EXPECT_TRUE(player.StopPlay());
  EXPECT_FALSE(sound_device::WaveImagePlaying());
  EXPECT_EQ(events.Events, (std::vector<std::string>{"S2|Played", "S2|Stopped"}));
}

// Stands outside the fixture, which would choose the disk back end. No output is compared; what
// counts is that the play reaches its end.
TEST(PlayChainWithoutSoundCard, PlaysInRealTimeAndEnds) {
  UseDummyAudio();
  PlayImage = ImageBytes(0);
  const auto library = SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
  PlayDllClass front({.LoopPlayOn = [] { return false; }, .LoopDelayMs = [] { return 500; }},
                     *library);
  int32_t code = 5;
  front.DxObj(code);
  // With its 2205 frames of silence the image lasts 150 ms.
  const WaveType wave = ChainStereo16(4410);
  ASSERT_TRUE(front.WriteWaveMemo(16, 2, 44100, 4410, wave.Left, wave.Right, true, false));
  EXPECT_EQ(PlayState, kPlayPlaying);
  EXPECT_TRUE(WaitUntil([&front] {
    front.UpdatePlayPosition();
    return PlayState == kPlayStopped;
  }));
}

}  // namespace
