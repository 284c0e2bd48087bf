// Packing, unpacking, compacting and expanding a three-minute stereo 44100 Hz wave.
// Throughput is counted in bytes of 16-bit samples.
#include <benchmark/benchmark.h>

#include <cmath>

#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

using namespace wavecore;

namespace {

// Samples per channel: 3 * 60 * 44100 = 7,938,000. Every benchmark here builds the same song of
// this length and counts the same bytes, so their throughputs can be compared directly.
constexpr int32_t kLength = 3 * 60 * 44100;

// Music-like samples: a tone with a pause of silence every second.
WaveType ThreeMinuteSong() {
  WaveType wave;
  wave.Length = kLength;
  wave.Left.Redim(kLength);
  wave.Right.Redim(kLength);
  for (int32_t i = 1; i <= kLength; ++i) {
    // The first tenth of each second is silent: i from 44100 to 48509 gives remainders 0 to 4409.
    const bool pause = (i % 44100) < 4410;
    const double tone = std::sin(i * 0.0627) * 12000;
    wave.Left[i] = pause ? 0 : static_cast<Sample>(tone);
    wave.Right[i] = pause ? 0 : static_cast<Sample>(-tone);
  }
  return wave;
}

void CountBytes(benchmark::State& state) {
  // Two channels at two bytes a sample make 31,752,000 bytes per pass, whatever size the packed or
  // compacted form has.
  state.SetBytesProcessed(state.iterations() * int64_t{kLength} * 2 * sizeof(Sample));
}

void BM_Pack(benchmark::State& state) {
  const WaveType wave = ThreeMinuteSong();
  LongLst list;
  for (auto _ : state) {
    Wave_ToLongLst(wave, list);
    benchmark::DoNotOptimize(list.data());
  }
  CountBytes(state);
}

void BM_Unpack(benchmark::State& state) {
  LongLst list;
  // Packed once before the loop, so only unpacking is timed.
  Wave_ToLongLst(ThreeMinuteSong(), list);
  for (auto _ : state) {
    WaveType wave = Wave_FromLongLst(list, WaveFormat{});
    benchmark::DoNotOptimize(wave.Left.data());
  }
  CountBytes(state);
}

void BM_Compact(benchmark::State& state) {
  const WaveType song = ThreeMinuteSong();
  for (auto _ : state) {
    state.PauseTiming();
    // Compacting works on the wave in place, so each pass needs a fresh copy, made off the clock;
    // otherwise later passes would get an already compacted wave.
    WaveType wave = song;
    state.ResumeTiming();
    Wave_Compact(wave);
    benchmark::DoNotOptimize(wave.Left.data());
  }
  CountBytes(state);
}

void BM_Expand(benchmark::State& state) {
  WaveType compacted = ThreeMinuteSong();
  Wave_Compact(compacted);
  for (auto _ : state) {
    state.PauseTiming();
    // Expanding is in place too, hence a new compacted copy for each pass.
    WaveType wave = compacted;
    state.ResumeTiming();
    Wave_Expand(wave);
    benchmark::DoNotOptimize(wave.Left.data());
  }
  CountBytes(state);
}

BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expand)->Unit(benchmark::kMillisecond);

}  // namespace
