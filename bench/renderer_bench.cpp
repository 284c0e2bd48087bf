// Rendering a song of 8 bar-cycle tracks, 3 minutes long at 44100 Hz stereo: each track one
// pattern of 16 blocks repeated 60 times (3-second cycles), every block with an effect set of
// two effects. Real time is 180 s per iteration; x_real_time says how many times faster the
// render is.
#include <benchmark/benchmark.h>

#include <cmath>

#include "composer/engine/effect_default.h"
#include "composer/engine/song.h"
#include "composer/engine/track_mix.h"
#include "platform/memory_policy.h"

using namespace platform;
using namespace songloom;

namespace {

// Memory is used as the programs that work on whole songs use it.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

constexpr int32_t kTracks = 8;
constexpr int32_t kBlocks = 16;
constexpr int32_t kSongSeconds = 180;

// A drum-like hit: a falling tone that dies away over length samples, mono 16-bit 44100 Hz.
WaveType Hit(int32_t length, double step) {
  WaveType wave;
  wave.Channels = 1;
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(0);
  for (int32_t i = 1; i <= length; ++i) {
    const double fade = 1.0 - static_cast<double>(i) / length;
    wave.Left[i] = static_cast<Sample>(std::sin(i * step * fade) * 14000 * fade);
  }
  return wave;
}

EffectSetType SetOfTwo(int32_t which, int32_t stamp) {
  EffectSetType set;
  set.ChangeStamp = stamp;
  auto order = [](auto& effect, int32_t order_no) {
    effect.Active = 1;
    effect.OrderNo = order_no;
  };
  if (which % 2 == 0) {
    set.EqualizerCount = 1;
    set.Equalizers.Redim(1);
    Effect_DefaultEqualizer(set.Equalizers[1]);
    order(set.Equalizers[1], 1);
    set.EchoCount = 1;
    set.Echos.Redim(1);
    Effect_DefaultEcho(set.Echos[1]);
    order(set.Echos[1], 2);
  } else {
    set.VolPanCount = 1;
    set.VolPans.Redim(1);
    Effect_DefaultVolPan(set.VolPans[1]);
    order(set.VolPans[1], 2);
    set.ReverseCount = 1;
    set.Reverses.Redim(1);
    set.Reverses[1].Range = {10, 60};
    order(set.Reverses[1], 1);
  }
  return set;
}

SongType BenchSong() {
  SongType song;
  song.CycleTime = 3.0f;
  song.TicksPerCycle = 200;
  song.StepsPerCycle = 16;
  song.TickTime = 0.015f;
  song.TempoTickTime = 0.015f;
  song.Tempo = 100;

  song.LoadedWaveCount = 4;
  song.LoadedWaves.Redim(4);
  for (int32_t w = 1; w <= 4; ++w) {
    song.LoadedWaves[w].Wave = Hit(4410 * w, 0.02 * w);
    song.LoadedWaves[w].ChangeStamp = 100 + w;
  }
  song.EffectSetCount = 4;
  song.EffectSets.Redim(4);
  for (int32_t s = 1; s <= 4; ++s) song.EffectSets[s] = SetOfTwo(s, 300 + s);

  song.TrackCount = kTracks;
  song.Tracks.Redim(kTracks);
  for (int32_t t = 1; t <= kTracks; ++t) {
    TrackType& track = song.Tracks[t];
    track.Kind = TrackKind_BarCycle;
    track.ChangeStamp2 = 500 + t;
    track.StampSum = -1;
    track.TuneCount = 1;
    track.Tunes.Redim(1);
    TuneType& tune = track.Tunes[1];
    tune.TicksPerCycle = 200;
    tune.Repeats = kSongSeconds / 3;
    tune.Volume = 100;
    tune.TrimHeight = 80;
    tune.ChangeStamp = 700 + t;
    tune.BlockCount = kBlocks;
    tune.Blocks.Redim(kBlocks);
    for (int32_t b = 1; b <= kBlocks; ++b) {
      NoteType& block = tune.Blocks[b];
      block.SourceNo = 1 + (b + t) % 4;
      block.StartTick = (b - 1) * 200 / kBlocks;
      block.Pitch = (b * t) % 5 - 2;
      block.Volume = 100;
      block.Side = (b % 3 - 1) * 40;
      block.TrimHeight = 80;
      block.EffectSetNo = 1 + (b + 2 * t) % 4;
      block.PreparedStamp = -1;
    }
  }
  return song;
}

void RenderAll(SongType& song) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) Track_MixOutput(song.Tracks[t], song);
}

void CountRealTime(benchmark::State& state) {
  state.counters["x_real_time"] = benchmark::Counter(
      double{kSongSeconds} * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Every block, pattern and track built from nothing.
void BM_ColdRender(benchmark::State& state) {
  const SongType fresh = BenchSong();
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
  SongType song = BenchSong();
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
