// The arrangement window: a full refresh of ten 1,900-pixel rows of 200 visible blocks each, a
// one-track scroll, a redraw tick drawing a track's picture from the real mixing server, the
// output waveform, and a move of the play pointer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QSize>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/track_length.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/image_process_frm.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"
#include "platform/memory_policy.h"
#include "platform/message_sink.h"
#include "platform/ui/screen_size.h"
#include "playback/play_state.h"

using namespace songloom;
using namespace platform;

namespace {

// The comma expression runs KeepFreedMemory() while statics are initialized, so the memory policy
// is set before the shared setting is built; the constant itself only holds true.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

// Two more tracks than the ten rows the window is sized for, which leaves the scroll benchmark
// room to move.
constexpr int kTracks = 12;
constexpr int kRowWidth = 1900;
constexpr int kBlocks = 200;

// Twelve single-file tracks of a 0.1 s tone, each with 200 blocks in the first 1,900 ticks.
void MakeSong() {
  Song = SongType{};
  Song.CycleTime = 2.0f;
  // The timing fields must agree: 200 ticks of 0.01 s make the 2 s cycle, and 20 cycles of 200
  // ticks make the 4,000 total.
  Song.TicksPerCycle = 200;
  Song.StepsPerCycle = 16;
  Song.TickTime = 0.01f;
  Song.TempoTickTime = 0.01f;
  Song.Tempo = 100;
  Song.TotalCycles = 20;
  Song.TotalTicks = 4000;
  Song.LoadedWaveCount = 1;
  Song.LoadedWaves.Redim(1);
  WaveType& tone = Song.LoadedWaves[1].Wave;
  tone.Bits = 16;
  tone.Channels = 1;
  tone.SampleRate = 44100;
  tone.Length = 4410;
  tone.Left.Redim(tone.Length);
  tone.Right.Redim(0);
  // A sawtooth that repeats every 100 samples (441 Hz) and peaks at 99 * 200 = 19,800, inside the
  // 16-bit range. The arrays are filled from index 1.
  for (int32_t i = 1; i <= tone.Length; ++i) tone.Left[i] = static_cast<Sample>((i % 100) * 200);
  Song.LoadedWaves[1].ChangeStamp = 100;
  Song.TrackCount = kTracks;
  Song.Tracks.Redim(kTracks);
  Song.CurTrack = 1;
  for (int32_t t = 1; t <= kTracks; ++t) {
    TrackType& track = Song.Tracks[t];
    track.Kind = TrackKind_SingleFile;
    track.Active = 1;
    track.Volume = 100;
    track.TrimHeight = 100;
    track.TuneCount = 1;
    track.Tunes.Redim(1);
    TuneType& tune = track.Tunes[1];
    tune.BlockCount = 1;
    tune.Blocks.Redim(1);
    tune.Blocks[1] = {};
    tune.Blocks[1].SourceNo = 1;
    tune.Blocks[1].Volume = 100;
    tune.Blocks[1].TrimHeight = 100;
    // No change stamp set in this song is -1, so the value matches none of them.
    tune.Blocks[1].PreparedStamp = -1;
    tune.Repeats = 1;
    tune.Volume = 100;
    tune.TrimHeight = 100;
    tune.TicksPerCycle = 200;
    tune.ChangeStamp = 7;
    track.PlayPosCount = kBlocks;
    track.PlayPos.Redim(kBlocks);
    for (int32_t p = 1; p <= kBlocks; ++p) {
      // Blocks start nine ticks apart, shifted by the track number: track 1 runs from tick 1 to
      // 1,792 and track 12 ends at 1,803. Side cycles through 0, 100 and -100 for p = 1, 2 and 3.
      track.PlayPos[p] = {.PosTicks = (p - 1) * 9 + t, .Volume = 100, .Side = (p % 3 - 1) * 100};
    }
    track.ChangeStamp = 1;
    // Comes last, when the track's tune and play positions are filled in.
    Track_CalcLength(track);
  }
}

// The application, the skin store, the song on a real mixing server and the window, made once.
struct Setting {
  Setting() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt picks its platform plugin while QApplication is constructed, so the environment variable
    // has to be set before this.
    app = std::make_unique<QApplication>(argc, argv);
    ImageProcessFrm::Load(32, std::string(SUITE_BIN_DIR) + "/skin");
    ui::SetScreenSize(QSize(2200, 1200));
    SetMessageSink(&messages);
    BuildRulerStepTable();
    WaveColors_Read();
    OutBits = 16;
    OutChannels = 2;
    OutSampleRate = 44100;
    // The song and the output format above must be in place before the mixer is told about them
    // below.
    MakeSong();
    LocalMixer = std::make_unique<LocalMixerClass>(localserver::CreateServerObject(
        blendrick::kMixerClassId, std::string(SUITE_BIN_DIR) + "/" + blendrick::kMixerProgram));
    LocalMixer->ResetAll();
    LocalMixer->FormatChanged();
    for (int32_t n = 1; n <= Song.TrackCount; ++n) {
      LocalMixer->TrackClone(n);
      LocalMixer->SourceWavChanged(n, false);
      LocalMixer->TrackDataChanged(n);
    }
    window = std::make_unique<TracksFrm>(std::string(SUITE_BIN_DIR) + "/pictures/TracksFrm");
    // Ten rows in view, each 1,900 pixels wide.
    window->resize(kRowWidth + 193 + 20, 154 + 10 * 92 + 20 - 1);
    window->show();
    QApplication::processEvents();
    RefreshComposerWindows();
    QApplication::processEvents();
    // Every picture drawn once: the server has mixed everything.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Calls the timer's handler directly, pausing 5 ms between calls to give the server time to
    // mix. After 120 seconds setup goes on regardless, so it cannot wait forever.
    while (!TotalPicDrawn && std::chrono::steady_clock::now() < until) {
      window->DrawUpdateTimer_Timer();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The window goes first, while the global mixer client still exists; app, a member, outlives
  // both.
  ~Setting() {
    window.reset();
    LocalMixer.reset();
  }

  // QApplication keeps references to argc and argv, so they are members declared ahead of app and
  // are destroyed after it.
  int argc = 1;
  char name[16] = "bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  StderrMessageSink messages;
  std::unique_ptr<TracksFrm> window;
};

// Built on the first call and then reused. Benchmarks call it ahead of their timed loops, so the
// costly setup is not measured.
Setting& Shared() {
  static Setting setting;
  return setting;
}

void BM_Track_GraphRefreshAll(benchmark::State& state) {
  TracksFrm& window = *Shared().window;
  for (auto _ : state) window.Track_GraphRefresh(0, 0);
}
BENCHMARK(BM_Track_GraphRefreshAll)->Unit(benchmark::kMillisecond);

void BM_ScrollOneTrack(benchmark::State& state) {
  TracksFrm& window = *Shared().window;
  int32_t to = 1;
  // 3 - to flips between 2 and 1, so each pass really changes the value; a scroll bar signals
  // nothing when set to the value it already has.
  for (auto _ : state) window.VScroll1->setValue(to = 3 - to);
  window.VScroll1->setValue(1);
}
BENCHMARK(BM_ScrollOneTrack)->Unit(benchmark::kMillisecond);

void BM_RedrawTickTrackPicture(benchmark::State& state) {
  TracksFrm& window = *Shared().window;
  for (auto _ : state) {
    // Marks the picture as undrawn and resets the track counter, so every tick starts from the
    // same state with track 1 to draw.
    Song.Tracks[1].PicDrawn = false;
    window.NextWaveTrack = 0;
    window.DrawUpdateTimer_Timer();
  }
}
BENCHMARK(BM_RedrawTickTrackPicture)->Unit(benchmark::kMillisecond);

void BM_RedrawTickOutputWaveform(benchmark::State& state) {
  TracksFrm& window = *Shared().window;
  // With the track pictures marked as drawn, the output waveform is what remains for the tick.
  for (int32_t t = 1; t <= Song.TrackCount; ++t) Song.Tracks[t].PicDrawn = true;
  for (auto _ : state) {
    TotalPicDrawn = false;
    window.DrawUpdateTimer_Timer();
  }
}
BENCHMARK(BM_RedrawTickOutputWaveform)->Unit(benchmark::kMillisecond);

void BM_UpdatePlayPointer(benchmark::State& state) {
  TracksFrm& window = *Shared().window;
  playback::PlayState = playback::kPlayPlaying;
  PlayKind = PlayKind_SongRange;
  window.UpdatePlayPointerHt();
  int32_t position = 0;
  for (auto _ : state) {
    // 441 samples are 10 ms, one tick of this song. The wrap at 800,000 keeps the pointer within
    // about the first 1,814 ticks, the stretch that holds the blocks.
    playback::PlayPosition = (position += 441) % 800000;
    window.UpdatePlayPointer();
  }
  // The play state is global, so it is put back for whatever runs next.
  playback::PlayState = playback::kPlayStopped;
  PlayKind = PlayKind_None;
}
BENCHMARK(BM_UpdatePlayPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
