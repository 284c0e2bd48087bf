// Save As Wav of the renderer benchmarks' song (8 bar-cycle tracks, 3 minutes at 44100 Hz
// stereo, every track played once from the start) held by a real mixing server, through the main
// window's command with its file dialog answered: the mixed total fetched from the server, expanded
// and written as a WAVE file. Reported as times real time (seconds of song saved per second); the
// goal is at least 50.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/mixed_bench_song.h"
#include "bench/renderer_bench_song.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/play_pos_edit.h"
#include "composer/engine/song.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_globals.h"
#include "platform/memory_policy.h"
#include "platform/ui/file_dialog.h"

using namespace songloom;

namespace {

namespace fs = std::filesystem;

// Memory is used as the composer uses it.
const bool kFreedMemoryKept = (platform::KeepFreedMemory(), true);

// Every track of the song switched on at full volume and played once from its start, each change
// sent to the server as the arrangement window sends it.
void PlaceEveryTrackAtTheStart() {
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    TrackType& track = Song.Tracks[t];
    track.Active = 1;
    track.Volume = 100;
    track.TrimHeight = 100;
    track.PlayPos[0] = {.PosTicks = 0, .Volume = 100, .Side = 0};
    PlayPos_Append(track, PlayPos_New(track, 0));
    track.ChangeStamp += 1;
    LocalMixer->TrackDataChanged(t);
  }
}

// True once the server has mixed every track into the total (it hands the total out only
// then); false when a minute passes first.
bool WaitForTheTotal() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < until) {
    int32_t from = 0;
    int32_t to = 0;
    LongLst total;
    LocalMixer->ExtractWavTotal(from, to, total);
    if (total.Upper() > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void BM_SaveAsWav(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "save_wave_bench";
  static char* argv[] = {name, nullptr};
  const auto app = std::make_unique<QApplication>(argc, argv);
  HoldRendererBenchSong();
  PlaceEveryTrackAtTheStart();
  if (!WaitForTheTotal()) {
    state.SkipWithError("the server did not mix the song");
    LocalMixer.reset();
    return;
  }
  char folder[] = "/tmp/save-wave-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    LocalMixer.reset();
    return;
  }
  const std::string path = std::string(folder) + "/Bench.Wav";
  platform::ui::SetFileDialogAnswerer(
      [&path](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(path); });
  {
    Mother_Frm window;
    SongFileName = "Bench.QvCmp";
    for (auto _ : state) window.SaveOrSaveAsFile(2);
  }
  platform::ui::SetFileDialogAnswerer({});
  // 44 bytes of header, then four bytes a frame.
  const double seconds = static_cast<double>(fs::file_size(path) - 44) / 4 / 44100;
  if (seconds < kRendererBenchSeconds) state.SkipWithError("the saved wave is short");
  fs::remove_all(folder);
  LocalMixer.reset();
  state.counters["seconds"] = seconds;
  state.counters["x_real_time"] =
      benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_SaveAsWav)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
