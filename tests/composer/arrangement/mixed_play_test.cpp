// Playing the mixed song from the arrangement window through the real slot library on SDL's disk
// back end: the pointer stands where the sound is, and the current track's range plays.
#include <gmock/gmock.h>

#include <QLabel>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "composer/arrangement/position_text.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/wave_view.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"
#include "playback/sound_driver.h"
#include "playback/sound_slot_library.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/arrangement/mixed_song_window.h"
#include "tests/sound_services/sound_device/disk_audio.h"

using namespace songloom;
using namespace playback;

namespace {

using namespace std::chrono_literals;

// The window's song with the sound driver on, its device writing to a file.
class MixedPlay : public MixedSongWindowTest {
 protected:
  MixedPlay() {
    // Before anything opens the device; about as fast as real time, so the play is still on
    // when the test pauses it, however loaded the machine.
    UseDiskAudio(audio.Path(), 80);
    LoopPlayOn = false;
    PlayState = kPlayStopped;
    PlayKind = PlayKind_None;
    library = SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
    PlayDll = std::make_unique<PlayDllClass>(ComposerLoopSource(), *library);
    int32_t code = 5;
    PlayDll->DxObj(code);
    SoundDriverOn = code;
  }
  ~MixedPlay() override {
    PlayDll.reset();
    PlayKind = PlayKind_None;
  }

  // Waits until the player's position passes the sample; false after a minute.
  static bool PlayedPast(int32_t sample) {
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < until) {
      PlayDll_Use().UpdatePlayPosition();
      if (PlayPosition > sample) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  ScopedTempDir audio;
  std::unique_ptr<SoundSlotLibrary> library;
};

}  // namespace

TEST_F(MixedPlay, ThePointerStandsOnTheSoundItPlays) {
  TracksFrm& w = *window;
  ASSERT_EQ(SoundDriverOn, 1);
  ASSERT_TRUE(DrawAll());
  Song.SelStartTick = 300;
  Song.SelEndTick = 1000;
  Play_Dispatch(PlayAction_Play, PlayKind_SongRange, 0);
  ASSERT_EQ(PlayKind, PlayKind_SongRange);
  EXPECT_EQ(w.PlayPointerPic->y(), w.AllWavPic->y());
  EXPECT_EQ(w.PlayPointerPic->height(), w.AllWavPic->height());
  // At the start the pointer stands on the burst's first bar, where the played range begins.
  EXPECT_NEAR(w.PlayPointerPic->x() - w.AllWavPic->x(), 300, 1);
  const int32_t burst_end = Play_TicksToSamples(300) + kBurstSamples;
  ASSERT_TRUE(PlayedPast(burst_end));
  Play_Dispatch(PlayAction_PauseKey, 0, 0);
  ASSERT_EQ(PlayState, kPlayPaused);
  PlayDll_Use().UpdatePlayPosition();
  w.UpdatePlayPointer();
  const double tick = PlayPosition / (Song.TempoTickTime * OutSampleRate);
  EXPECT_NEAR(w.PlayPointerPic->x() - w.AllWavPic->x(), tick, 1.5);
  EXPECT_EQ(w.PlayingPosLbl->text().toStdString(),
            MinSecText(static_cast<float>(PlayPosition) / 44100.0f));
  // The first sound written is the burst: one value for its first hundred frames.
  std::vector<StereoFrame> heard;
  size_t first = 0;
  const auto until = std::chrono::steady_clock::now() + 60s;
  do {
    std::this_thread::sleep_for(5ms);
    heard = HeardSoFar();
    first = 0;
    while (first < heard.size() && heard[first].Left == 0) ++first;
  } while (first + 100 >= heard.size() && std::chrono::steady_clock::now() < until);
  ASSERT_LT(first + 100, heard.size());
  EXPECT_EQ(heard[first].Left, heard[first + 100].Left);
  Play_Dispatch(PlayAction_Stop, 0, 0);
  w.UpdatePlayPointerEnd();
  EXPECT_EQ(w.PlayPointerPic->x(), -2);
  EXPECT_EQ(w.PlayingPosLbl->text(), "");
}

TEST_F(MixedPlay, TheCurrentTracksRangePlays) {
  TracksFrm& w = *window;
  ASSERT_GT(Total().Length, 0);
  Song.SelStartTick = 1;
  Song.SelEndTick = 400;
  w.PlayTrackRange();
  EXPECT_EQ(PlayKind, PlayKind_TrackRange);
  EXPECT_EQ(PlayTrackNo, 1);
  EXPECT_NE(PlayState, kPlayStopped);
  EXPECT_TRUE(sink.Messages.empty());
}
