// Mixing sixteen one-minute stereo waves, converting 11025 Hz to 44100 Hz and shifting pitch
// by 7 semitones. Items are samples: input samples for the mix, output samples otherwise.
#include <benchmark/benchmark.h>

#include <cmath>

#include "wave_core/wave_convert.h"
#include "wave_core/wave_mix.h"
#include "wave_core/wave_pitch.h"

using namespace wavecore;

namespace {

// Length of every source wave: 2,646,000 samples per channel at 44100 Hz, 661,500 at 11025 Hz.
constexpr int32_t kSeconds = 60;

// A stereo 16-bit wave of tones at the given rate.
WaveType Tone(int32_t rate, double step) {
  const int32_t length = kSeconds * rate;
  WaveType wave;
  wave.SampleRate = rate;
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  for (int32_t i = 1; i <= length; ++i) {
    wave.Left[i] = static_cast<Sample>(std::sin(i * step) * 9000);
    // The right channel runs at one and a half times the left's frequency, so the two channels
    // hold different data.
    wave.Right[i] = static_cast<Sample>(std::cos(i * step * 1.5) * 9000);
  }
  return wave;
}

void BM_Mix16Stereo(benchmark::State& state) {
  constexpr int kWaves = 16;
  NumberedArray<WaveType> waves(kWaves);
  NumberedArray<WavePlaceType> places(kWaves);
  for (int w = 1; w <= kWaves; ++w) {
    waves[w] = Tone(44100, 0.01 * w);
    // Starts go up by 22050, from 0 for the first wave to 330750 for the sixteenth, so the waves
    // overlap without lining up.
    places[w] = {.Start = (w - 1) * 22050, .WaveNo = w};
  }
  const auto volume = static_cast<int32_t>(state.range(0));
  WaveType out;
  for (auto _ : state) {
    Wave_Mix(waves, places, volume, 0, 100, out, WaveFormat{});
    benchmark::DoNotOptimize(out.Left.data());
  }
  // Counts what goes in, not the mixed length: 16 waves * 60 s * 44100 * 2 channels = 84,672,000
  // samples per pass.
  state.SetItemsProcessed(state.iterations() * int64_t{kWaves} * kSeconds * 44100 * 2);
}
// The argument is the volume handed to the mix, so it is timed at 100 and at 80.
BENCHMARK(BM_Mix16Stereo)->Arg(100)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_ConvertFormat11025To44100(benchmark::State& state) {
  const WaveType wave = Tone(11025, 0.05);
  int64_t produced = 0;
  for (auto _ : state) {
    // Set again in each pass, so every call starts from the same request even if the last one
    // changed these variables.
    int32_t rate = 44100, bits = 16;
    const WaveType out = Wave_ConvertFormat(wave, rate, bits, WaveFormat{});
    // Adds up the length actually returned, times two for stereo, so the item count follows the
    // real output.
    produced += int64_t{out.Length} * 2;
    benchmark::DoNotOptimize(out.Left.data());
  }
  state.SetItemsProcessed(produced);
}
BENCHMARK(BM_ConvertFormat11025To44100)->Unit(benchmark::kMillisecond);

void BM_PitchShift7(benchmark::State& state) {
  const WaveType wave = Tone(44100, 0.03);
  int64_t produced = 0;
  for (auto _ : state) {
    const WaveType out = Wave_PitchShift(wave, 7);
    // Counted from the result, as a shifted wave's length need not be assumed equal to its
    // source's.
    produced += int64_t{out.Length} * 2;
    benchmark::DoNotOptimize(out.Left.data());
  }
  state.SetItemsProcessed(produced);
}
BENCHMARK(BM_PitchShift7)->Unit(benchmark::kMillisecond);

}  // namespace
