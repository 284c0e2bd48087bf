// The arrangement window's editing hot paths: a block dragged along a 1,900 px row holding 2,000
// blocks (each mouse move stores the position and repaints the row), a fill of 10,000 play
// positions with its sort, and a tempo change on the renderer benchmark's song (8 tracks,
// 3 minutes) held by a real mixing server.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "bench/mixed_bench_song.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/play_pos_edit.h"
#include "composer/engine/song.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/slider.h"
#include "platform/memory_policy.h"

using namespace songloom;

namespace {

// Memory is used as the composer uses it.
const bool kFreedMemoryKept = (platform::KeepFreedMemory(), true);

constexpr int kRowWidth = 1900;

// The window at a size that gives its rows kRowWidth pixels.
struct Window {
  Window() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "arrangement_edit_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    const std::string bin = SUITE_BIN_DIR;
    ImageProcessFrm::Load(32, bin + "/skin");
    form = std::make_unique<TracksFrm>(bin + "/pictures/TracksFrm");
    form->resize(kRowWidth + 193 + 20, 700);
    form->show();
    QApplication::processEvents();
    form->Track_SetNos(true);
    form->Track_Position();
    for (int32_t t = 1; t <= Song.TrackCount; ++t) form->Track_FillUp(t);
  }
  std::unique_ptr<QApplication> app;
  std::unique_ptr<TracksFrm> form;
};

void BM_DragBlockAlongAFullRow(benchmark::State& state) {
  Song = SongType{};
  Song.TrackCount = 1;
  Song.Tracks.Redim(1);
  Song.CurTrack = 1;
  Song.TicksPerCycle = 200;
  Song.TotalTicks = 20000;
  Song.TempoTickTime = 0.01f;
  Song.Tempo = 100;
  TrackType& track = Song.Tracks[1];
  track.LengthTicks = 1;
  for (int32_t b = 0; b < 2000; ++b) PlayPos_Append(track, PlayPos_New(track, b));
  Window window;
  window.form->TrackGraphPic_MouseDown(1, 1, 1000.5f, 50);
  float x = 1000;
  for (auto _ : state) {
    x = x > 1800 ? 100 : x + 7;
    window.form->TrackGraphPic_MouseMove(1, 1, x, 50);
  }
}

BENCHMARK(BM_DragBlockAlongAFullRow)->Unit(benchmark::kMillisecond);

void BM_FillTenThousandAndSort(benchmark::State& state) {
  for (auto _ : state) {
    TrackType track;
    track.PlayPos.Redim(0);
    PlayPos_Fill(track, 0, 19999, 2);
    PlayPosSort(track.PlayPos);
    benchmark::DoNotOptimize(track.PlayPos.data());
  }
}

BENCHMARK(BM_FillTenThousandAndSort)->Unit(benchmark::kMillisecond);

void BM_TempoChange(benchmark::State& state) {
  HoldRendererBenchSong();
  Window window;
  window.form->DisplayTempo();
  for (auto _ : state) {
    window.form->TempoSlider->SetValue(window.form->TempoSlider->Value() == 100 ? 120 : 100);
  }
  window.form.reset();
  LocalMixer.reset();
}

BENCHMARK(BM_TempoChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
