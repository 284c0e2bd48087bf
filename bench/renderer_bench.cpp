// Rendering a song of 8 bar-cycle tracks, 3 minutes long at 44100 Hz stereo: each track one
// pattern of 16 blocks repeated 60 times (3-second cycles), every block with an effect set of
// two effects. Real time is 180 s per iteration; x_real_time says how many times faster the
// render is.
#include <benchmark/benchmark.h>

#include "bench/renderer_bench_song.h"
#include "composer/engine/song.h"
#include "composer/engine/track_mix.h"
#include "platform/memory_policy.h"

using namespace platform;
using namespace songloom;

namespace {

// Memory is used as the programs that work on whole songs use it.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

constexpr int32_t kSongSeconds = kRendererBenchSeconds;

void RenderAll(SongType& song) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) Track_MixOutput(song.Tracks[t], song);
}

void CountRealTime(benchmark::State& state) {
  state.counters["x_real_time"] = benchmark::Counter(
      double{kSongSeconds} * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Every block, pattern and track built from nothing.
void BM_ColdRender(benchmark::State& state) {
  const SongType fresh = RendererBenchSong();
  for (auto _ : state) {
    state.PauseTiming();
    SongType song = fresh;
    state.ResumeTiming();
    RenderAll(song);
    benchmark::DoNotOptimize(song.Tracks[1].Wave.Left.data());
  }
  CountRealTime(state);
}

// One block of one track edited: that block, its pattern and its track are rebuilt, and the
// other seven tracks are only checked.
void BM_RenderAfterOneBlockEdit(benchmark::State& state) {
  SongType song = RendererBenchSong();
  RenderAll(song);
  for (auto _ : state) {
    song.Tracks[3].Tunes[1].Blocks[5].ChangeStamp += 1;
    RenderAll(song);
    benchmark::DoNotOptimize(song.Tracks[3].Wave.Left.data());
  }
  CountRealTime(state);
}

BENCHMARK(BM_ColdRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderAfterOneBlockEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
