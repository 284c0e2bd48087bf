// The song timing dialog's OK on the renderer benchmark's song (8 bar-cycle tracks, 3 minutes at
// 44100 Hz stereo) held by a real mixing server: every pattern placed again on the new grid,
// every block wave reused, every track rendered and sent. The dialog shows no progress, so this
// should stay well within a second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/mixed_bench_song.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/song.h"
#include "composer/shell/song_timing.h"
#include "platform/memory_policy.h"

using namespace platform;
using namespace platform::localserver;
using namespace songloom;

namespace {

const bool kFreedMemoryKept = (KeepFreedMemory(), true);

void BM_SongTimingOk(benchmark::State& state) {
  HoldRendererBenchSong();
  SongTimingValues values = SongTimingOfSong();
  for (auto _ : state) {
    // Tempo 100 and 99 in turn: a new grid every time.
    values.Tempo = values.Tempo == 100 ? 99 : 100;
    ApplySongTiming(values);
  }
  LocalMixer.reset();
}

BENCHMARK(BM_SongTimingOk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
