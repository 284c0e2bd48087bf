// Playing the mixed song from the arrangement window through the real slot library on SDL's disk
// back end: the pointer stands where the sound is, the current track's range plays, and a mixing
// server that has gone is replaced.
#include <gmock/gmock.h>

#include <QLabel>
#include <QTimer>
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

// The song as a save writes it: what was last sent to the server, and which pictures are drawn,
// are no part of it.
SongType AsSaved(SongType song) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    TrackType& track = song.Tracks[t];
    track.SentDataStamp = 0;
    track.SentWaveStamp = 0;
    track.SentWaveDigest = 0;
    track.PicDrawn = false;
  }
  return song;
}

void ExpectSameWave(const WaveType& got, const WaveType& want) {
  ASSERT_GT(want.Length, 0);
  EXPECT_EQ(got.Length, want.Length);
  EXPECT_TRUE(got.Left == want.Left);
  EXPECT_TRUE(got.Right == want.Right);
}

// Polls the working status until the lamp turns green; false after a minute. The server says it
// is idle on its next tick after the total is ready.
bool ComesReady(TracksFrm& w, const PanelMother& mother) {
  const auto until = std::chrono::steady_clock::now() + 60s;
  for (;;) {
    w.WorkStatTimer_Timer();
    if (mother.WorkStatus == "Ready" && mother.Lamp == WorkStatusBall::Green) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
}

void ExpectMixerStopped(const PanelMother& mother, const TracksFrm& w) {
  EXPECT_EQ(mother.WorkStatus, "Mixer Stopped");
  EXPECT_EQ(mother.Lamp, WorkStatusBall::Red);
  EXPECT_EQ(w.WorkStatTimer->interval(), 500);
}

}  // namespace

TEST_F(MixedPlay, ThePointerStandsOnTheSoundItPlays) {
  TracksFrm& w = *window;
  ASSERT_EQ(SoundDriverOn, 1);
  ASSERT_TRUE(DrawAll());
  // The server hands out no total while it mixes: a play started then would play nothing.
  ASSERT_GT(Total().Length, 0);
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

// The mixing server ended by its process id, as a crash would end it: the status poll says so
// without a message, and the next Play starts a new server, handed the whole song, which mixes
// what the first did and plays it. The song stays as it was.
TEST_F(MixedPlay, AServerThatHasGoneIsReplacedByTheNextPlay) {
  TracksFrm& w = *window;
  UseClockedServer();
  Song.SelStartTick = 0;
  Song.SelEndTick = 1000;
  SongChanged = false;
  ASSERT_TRUE(DrawAll());
  const WaveType mixed = Total();
  const SongType song = AsSaved(Song);
  ASSERT_NE(KillMixingServer(config), 0);

  w.WorkStatTimer_Timer();
  ExpectMixerStopped(mother, w);
  EXPECT_TRUE(MixingServers(config).empty());

  Play_Dispatch(PlayAction_Play, PlayKind_SongRange, 0);
  EXPECT_EQ(MixingServers(config).size(), 1u);
  ExpectSameWave(Total(), mixed);
  EXPECT_TRUE(ComesReady(w, mother));
  ASSERT_TRUE(DrawAll());
  Play_Dispatch(PlayAction_Play, PlayKind_SongRange, 0);
  EXPECT_TRUE(PlayedPast(kBurstSamples));
  Play_Dispatch(PlayAction_Stop, 0, 0);
  EXPECT_EQ(AsSaved(Song), song);
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(sink.Messages.empty());
}

// A new server that goes too is not replaced until ten seconds after it started, whatever uses
// the mixer meanwhile: the status shows the mixer stopped, and the timers show no message. Then
// the next use starts a third server, which mixes the same song.
TEST_F(MixedPlay, ANewServerThatGoesTooIsReplacedOnlyTenSecondsAfterIt) {
  TracksFrm& w = *window;
  UseClockedServer();
  const WaveType mixed = Total();
  ASSERT_NE(KillMixingServer(config), 0);
  w.WorkStatTimer_Timer();  // finds the server gone
  w.WorkStatTimer_Timer();  // starts a new one
  ASSERT_EQ(MixingServers(config).size(), 1u);

  Now += 9s;
  ASSERT_NE(KillMixingServer(config), 0);
  for (int tick = 1; tick <= 3; ++tick) {
    w.WorkStatTimer_Timer();
    w.DrawUpdateTimer_Timer();
    ExpectMixerStopped(mother, w);
  }
  EXPECT_TRUE(sink.Messages.empty());
  Now += 999ms;
  EXPECT_THROW(Play_Dispatch(PlayAction_Play, PlayKind_SongRange, 0), AppError);
  EXPECT_TRUE(MixingServers(config).empty());

  Now += 1ms;
  w.WorkStatTimer_Timer();
  EXPECT_EQ(MixingServers(config).size(), 1u);
  ExpectSameWave(Total(), mixed);
  EXPECT_TRUE(ComesReady(w, mother));
}
