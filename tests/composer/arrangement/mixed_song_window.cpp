// The arrangement window on a song held by a real mixing server.
#include "tests/composer/arrangement/mixed_song_window.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/output_format.h"
#include "composer/engine/track_length.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"
#include "tests/common/process_end.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

namespace songloom {

namespace {

using namespace std::chrono_literals;

// Fills the global Song so that its figures agree: 5 cycles of 200 ticks make 1000 ticks, and 2 s
// over 200 ticks is 0.01 s a tick. A burst of 4410 samples at 44100 Hz therefore covers 10 ticks,
// so the bursts at 0 and 300 stay well apart.
void MakeMixedSong() {
  Song = SongType{};
  Song.CycleTime = 2.0f;
  Song.TicksPerCycle = 200;
  Song.StepsPerCycle = 16;
  Song.TickTime = 0.01f;
  Song.TempoTickTime = 0.01f;
  Song.Tempo = 100;
  Song.TotalCycles = 5;
  Song.TotalTicks = 1000;
  Song.LoadedWaveCount = 1;
  Song.LoadedWaves.Redim(1);
  Song.LoadedWaves[1].Wave = MakeWave(std::vector<Sample>(kBurstSamples, kBurstValue), {}, 44100);
  Song.LoadedWaves[1].ChangeStamp = 100;
  Song.TrackCount = 2;
  Song.Tracks.Redim(2);
  Song.CurTrack = 1;
  const std::vector<int32_t> positions[] = {{0, 300}, {150}};
  for (int32_t t = 1; t <= 2; ++t) {
    TrackType& track = Song.Tracks[t];
    track.Kind = TrackKind_SingleFile;
    track.Name = "Track " + std::to_string(t);
    track.Active = t == 1 ? 1 : 0;
    track.Volume = 100;
    track.TrimHeight = 100;
    track.TuneCount = 1;
    track.Tunes.Redim(1);
    TuneType& tune = track.Tunes[1];
    tune.BlockCount = 1;
    tune.Blocks.Redim(1);
    tune.Blocks[1].SourceNo = 1;
    tune.Blocks[1].Volume = 100;
    tune.Blocks[1].TrimHeight = 100;
    tune.Blocks[1].PreparedStamp = -1;
    tune.Repeats = 1;
    tune.Volume = 100;
    tune.TrimHeight = 100;
    tune.TicksPerCycle = 200;
    tune.StepsPerCycle = 16;
    // The tempo drag test expects 8 here after one drag, so it depends on this start value.
    tune.ChangeStamp = 7;
    const std::vector<int32_t>& at = positions[t - 1];
    track.PlayPosCount = static_cast<int32_t>(at.size());
    track.PlayPos.Redim(track.PlayPosCount);
    track.PlayPos[0] = {.PosTicks = 0, .Volume = 100, .Side = 0};
    for (int32_t p = 1; p <= track.PlayPosCount; ++p) {
      // Entries count from 1 while the list counts from 0, hence p - 1; entry 0 is filled
      // separately above.
      track.PlayPos[p] = {.PosTicks = at[p - 1], .Volume = 100, .Side = 0};
    }
    track.ChangeStamp = 1;
    Track_CalcLength(track);
  }
}

bool Drawn() {
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    if (!Song.Tracks[t].PicDrawn) return false;
  }
  return TotalPicDrawn;
}

}  // namespace

// The order matters: the environment is set before the server process starts and inherits it, and
// the output format and song stand before they are registered. The window opens last, on a song
// the server already holds.
MixedSongWindowTest::MixedSongWindowTest() {
  // The class is not registered for the test: the server program is started by its path.
  ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  OutBits = 16;
  OutChannels = 2;
  OutSampleRate = 44100;
  MakeMixedSong();
  log = RegisterSongWithNewServer();
  Open(800, 600);
}

// LocalMixer is global and would outlive the fixture, along with a clock that reads Now through
// this. The window goes first because its timer handlers use the mixer.
MixedSongWindowTest::~MixedSongWindowTest() {
  window.reset();
  LocalMixer.reset();
}

bool MixedSongWindowTest::DrawAll() {
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (!Drawn()) {
    if (std::chrono::steady_clock::now() > until) return false;
    window->DrawUpdateTimer_Timer();
    QApplication::processEvents();
    // The pause gives the server time to mix between ticks; it is skipped once the last picture is
    // in.
    if (!Drawn()) std::this_thread::sleep_for(10ms);
  }
  return true;
}

void MixedSongWindowTest::UseClockedServer() {
  RegisterMixingServer();
  // Listed before the new server starts, or the wait below would include its process too.
  const std::vector<pid_t> before = MixingServers(config);
  // The log also holds the old server, which could not end while this reference remained.
  log.reset();
  LocalMixer = std::make_unique<LocalMixerClass>(
      CreateServerObject(blendrick::kMixerClassId, SuiteVariable("SUITE_BIN_DIR") + "/blendrick"),
      [this] { return Now; });
  for (const pid_t pid : before) ASSERT_TRUE(ProcessEnds(pid));
  Mixer_RegisterSong(*LocalMixer, nullptr);
}

WaveType MixedSongWindowTest::Total() {
  WaveType total = Wave_FromLongLst(MixedTotal());
  // Tests index the channels by sample number, so a compacted total has to be expanded first.
  if (total.Compacted) Wave_Expand(total);
  return total;
}

}  // namespace songloom
