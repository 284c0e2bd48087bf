// Rendering a song of 8 bar-cycle tracks, 3 minutes long at 44100 Hz stereo: each track one
// pattern of 16 blocks repeated 60 times (3-second cycles), every block with an effect set of
// two effects. Real time is 180 s per iteration; x_real_time says how many times faster the
// render is.
//
// The memory benchmarks render a long song, a song whose patterns wait 1000 steps and a pattern
// of forty equal blocks pitched far down from nothing, and report the most heap the render held
// beyond what was held before it (peak_MB) against the track waves it made (out_MB): peak_x_out,
// the goal at most about 2. kept_x_out is what the song holds after the render: it keeps every
// pattern's wave beside its track's, as it must for the next render, so a track of one pattern
// holds its sound twice and the peak cannot be below that.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/heap_peak.h"
#include "bench/renderer_bench_song.h"
#include "composer/engine/song.h"
#include "composer/engine/song_render.h"
#include "composer/engine/track_mix.h"
#include "platform/memory_policy.h"

using namespace platform;
using namespace songloom;

namespace {

// Memory is used as the programs that work on whole songs use it.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

constexpr int32_t kSongSeconds = kRendererBenchSeconds;

// One render for all the tracks, as the composer's loops over them make.
void RenderAll(SongType& song, const RenderBudget& budget = RenderBudget()) {
  SongRender render(song, budget);
  for (int32_t t = 1; t <= song.TrackCount; ++t) Track_MixOutput(song.Tracks[t], render);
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

// Every track of the song rendered from nothing within the budget; the time per render and the
// render's heap, whose peak it gives.
uint64_t RenderFromNothing(benchmark::State& state, const SongType& fresh,
                           const RenderBudget& budget = RenderBudget()) {
  uint64_t out_bytes = 0;
  uint64_t peak_bytes = 0;
  uint64_t kept_bytes = 0;
  int32_t longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SongType song = fresh;
    const uint64_t before = HeapPeak_InUse();
    HeapPeak_Reset();
    state.ResumeTiming();
    RenderAll(song, budget);
    state.PauseTiming();
    peak_bytes = HeapPeak_Most() - before;
    kept_bytes = HeapPeak_InUse() - before;
    out_bytes = 0;
    for (int32_t t = 1; t <= song.TrackCount; ++t) {
      const WaveType& wave = song.Tracks[t].Wave;
      out_bytes += (wave.Left.Size() + wave.Right.Size()) * sizeof(Sample);
      longest = std::max(longest, wave.Length);
    }
    state.ResumeTiming();
  }
  // A render the budget refused has no output to measure the heap against.
  if (longest > 0) {
    HeapPeak_Count(state, out_bytes, peak_bytes, "kept_x_out", kept_bytes);
    state.counters["longest_s"] = longest / 44100.0;
  }
  return peak_bytes;
}

void BM_LongSongMemory(benchmark::State& state) {
  RenderFromNothing(state, LongBenchSong());
}

void BM_DelayedSongRender(benchmark::State& state) {
  RenderFromNothing(state, DelayedBenchSong());
}

// Forty blocks that prepare one wave hold it once: the peak stays a few times the output.
void BM_PitchedBlocksMemory(benchmark::State& state) {
  RenderFromNothing(state, PitchedBlocksBenchSong());
}

// Forty blocks of one bell two octaves and more down, each at a volume of its own, rendered within
// a budget far below what the whole needs: every wave is taken from the budget before it is
// made, so the render's heap stays within the budget, refusal and all.
void BM_BudgetedBellsMemory(benchmark::State& state) {
  SongType fresh = PitchedBlocksBenchSong();
  TuneType& tune = fresh.Tracks[1].Tunes[1];
  for (int32_t b = 1; b <= tune.BlockCount; ++b) tune.Blocks[b].Volume = 60 + b;
  const uint64_t budget = static_cast<uint64_t>(state.range(0)) << 20;
  const uint64_t peak_bytes = RenderFromNothing(state, fresh, RenderBudget(2 * budget));
  state.counters["budget_MB"] = static_cast<double>(budget) / (1 << 20);
  state.counters["peak_MB"] = static_cast<double>(peak_bytes) / (1 << 20);
  state.counters["peak_x_budget"] = static_cast<double>(peak_bytes) / static_cast<double>(budget);
}

BENCHMARK(BM_ColdRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderAfterOneBlockEdit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LongSongMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_DelayedSongRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PitchedBlocksMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BudgetedBellsMemory)
    ->Arg(256)
    ->ArgName("budget_MB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
