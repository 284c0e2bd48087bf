// The sample song's whole mix played through the play dispatcher, the real slot library and
// SDL's disk back end to its end, as Space plays the song's selection: what the device wrote is
// the mixed song, sample for sample.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/files/open_save_class.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"
#include "playback/sound_driver.h"
#include "sound_services/sound_device/sound_device.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/engine/mixed_song_fixture.h"
#include "tests/composer/engine/recording_views.h"
#include "tests/sound_services/sound_device/disk_audio.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

using namespace wavecore;
using namespace playback;
using namespace songloom;

namespace {

// The sample song, held by a real mixing server in the device's own format (16-bit stereo at
// its rate), and the composer's front end on the slot library with the disk back end.
class SampleSongPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    // Faster than real time: what is checked is the samples, not when they sound.
    UseDiskAudio(audio_.Path(), 2);
    OutBits = 16;
    OutChannels = sound_device::kChannels;
    OutSampleRate = sound_device::kSampleRate;
    LoopPlayOn = false;
    PlayState = kPlayStopped;
    PlayKind = PlayKind_None;
    RecordingProgressView progress;
    const std::string sample = SuiteVariable("SUITE_BIN_DIR") + "/Samples/Sample01.QvCmp";
    ASSERT_TRUE(OpenSaveClass(progress).Load_Song(sample).Ok);
    RegisterSongWithNewServer();
    library_ = SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
    PlayDll = std::make_unique<PlayDllClass>(ComposerLoopSource(), *library_);
    int32_t code = 5;
    PlayDll->DxObj(code);
    ASSERT_EQ(code, 1);
    SoundDriverOn = code;
  }
  void TearDown() override {
    PlayDll.reset();
    LocalMixer.reset();
  }

  ScopedTempDir config_;
  ScopedTempDir audio_;
  RecordingMessageSink messages_;
  RecordingViews views_;
  std::unique_ptr<SoundSlotLibrary> library_;
};

TEST_F(SampleSongPlay, TheWholeMixPlaysToItsEndSampleForSample) {
  WaveType mixed = Wave_FromLongLst(MixedTotal());
  ASSERT_GT(mixed.Length, 0) << "the server never mixed the song";
  if (mixed.Compacted) Wave_Expand(mixed);
  std::vector<StereoFrame> want;
  for (int32_t i = 1; i <= mixed.Length; ++i) want.push_back({mixed.Left[i], mixed.Right[i]});

  // The song's own selection, as Space plays it: from the start to past the end of its sound,
  // which the server cuts to the whole total; within a bar of that end.
  EXPECT_EQ(Song.SelStartTick, 0);
  const int32_t end = Play_TicksToSamples(Song.SelEndTick, Song);
  EXPECT_GE(end, mixed.Length) << "the selection ends before the song's sound does";
  EXPECT_LT(end - Play_TicksToSamples(Song.TicksPerCycle, Song), mixed.Length);
  Play_Dispatch(PlayAction_Play, PlayKind_SongRange, 0);
  ASSERT_EQ(PlayState, kPlayPlaying);
  EXPECT_EQ(PlayStartSample, 1);
  // It stops by itself, as the play-position timer sees it.
  EXPECT_TRUE(WaitUntil(
      [] {
        PlayDll->UpdatePlayPosition();
        return PlayState == kPlayStopped;
      },
      std::chrono::minutes(5)));

  const std::vector<StereoFrame> heard = TrimSilence(FinishDiskAudio());
  want = TrimSilence(want);
  ASSERT_EQ(heard.size(), want.size());
  std::size_t first_difference = 0;
  while (first_difference < want.size() && heard[first_difference] == want[first_difference]) {
    ++first_difference;
  }
  EXPECT_EQ(first_difference, want.size()) << "the device wrote another sample there";
  EXPECT_TRUE(messages_.Messages.empty());
}

}  // namespace
