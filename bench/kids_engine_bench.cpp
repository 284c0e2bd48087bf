// The children's engine: MixWaves beside the wave core's Wave_Mix on sixteen one-minute stereo
// waves (the ratio of the two is the goal, at most 1.1).
#include <benchmark/benchmark.h>

#include <cmath>

#include "kids/engine/wave_mixing.h"
#include "wave_core/wave_mix.h"

using namespace totloom;

namespace {

constexpr int32_t kSeconds = 60;
constexpr int kWaves = 16;

WaveType Tone(double step) {
  const int32_t length = kSeconds * 44100;
  WaveType wave;
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  for (int32_t i = 1; i <= length; ++i) {
    wave.Left[i] = static_cast<Sample>(std::sin(i * step) * 9000);
    wave.Right[i] = static_cast<Sample>(std::cos(i * step * 1.5) * 9000);
  }
  return wave;
}

NumberedArray<WaveType> Waves() {
  NumberedArray<WaveType> waves(kWaves);
  for (int w = 1; w <= kWaves; ++w) waves[w] = Tone(0.01 * w);
  return waves;
}

void BM_MixWaves16Stereo(benchmark::State& state) {
  NumberedArray<WaveType> waves = Waves();
  NumberedArray<WavePlacementType> places(kWaves);
  for (int w = 1; w <= kWaves; ++w) places[w] = {.Offset = (w - 1) * 22050, .WaveNo = w};
  WaveType out;
  for (auto _ : state) {
    MixWaves(waves, places, 100, 0, 85, out);
    benchmark::DoNotOptimize(out.Left.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWaves} * kSeconds * 44100 * 2);
}
BENCHMARK(BM_MixWaves16Stereo)->Unit(benchmark::kMillisecond);

void BM_WaveMix16Stereo(benchmark::State& state) {
  NumberedArray<WaveType> waves = Waves();
  NumberedArray<WavePlaceType> places(kWaves);
  for (int w = 1; w <= kWaves; ++w) places[w] = {.Start = (w - 1) * 22050, .WaveNo = w};
  WaveType out;
  for (auto _ : state) {
    Wave_Mix(waves, places, 100, 0, 85, out, WaveFormat{});
    benchmark::DoNotOptimize(out.Left.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWaves} * kSeconds * 44100 * 2);
}
BENCHMARK(BM_WaveMix16Stereo)->Unit(benchmark::kMillisecond);

}  // namespace
