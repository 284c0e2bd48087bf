// The five effects at their default settings on 60 s of stereo 44100 Hz sound.
// Real time is 60 s per iteration: an effect 200 times faster than real time takes 300 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "composer/engine/effect_default.h"
#include "composer/engine/effect_echo.h"
#include "composer/engine/effect_equalizer.h"
#include "composer/engine/effect_reverse.h"
#include "composer/engine/effect_volpan.h"
#include "composer/engine/effect_wow.h"

using namespace songloom;

namespace {

constexpr int32_t kLength = 60 * 44100;

WaveType Minute() {
  WaveType wave;
  wave.Length = kLength;
  wave.Left.Redim(kLength);
  wave.Right.Redim(kLength);
  for (int32_t i = 1; i <= kLength; ++i) {
    wave.Left[i] = static_cast<Sample>(std::sin(i * 0.0627) * 9000 + std::sin(i * 0.9) * 3000);
    wave.Right[i] = static_cast<Sample>(std::sin(i * 0.0311) * 9000 + std::sin(i * 1.7) * 3000);
  }
  return wave;
}

// Runs the effect on the minute and reports how many times faster than real time it is.
template <typename Effect, typename Settings>
void RunEffect(benchmark::State& state, Effect effect, const Settings& settings) {
  const WaveType wave = Minute();
  for (auto _ : state) {
    WaveType result = effect(wave, settings, nullptr);
    benchmark::DoNotOptimize(result.Left.data());
  }
  state.counters["x_real_time"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void BM_VolPan(benchmark::State& state) {
  VolPanEffectType settings;
  Effect_DefaultVolPan(settings);
  RunEffect(state, Effect_VolPan, settings);
}

void BM_Reverse(benchmark::State& state) {
  ReverseEffectType settings;
  settings.Range = {0, 100};
  RunEffect(state, Effect_Reverse, settings);
}

void BM_Equalizer(benchmark::State& state) {
  EqualizerEffectType settings;
  Effect_DefaultEqualizer(settings);
  RunEffect(state, Effect_Equalizer, settings);
}

// The equaliser's cost grows with the band count, not with the width of the windows.
void BM_EqualizerBands(benchmark::State& state) {
  EqualizerEffectType settings;
  settings.BandCount = static_cast<int32_t>(state.range(0));
  settings.Levels.Redim(settings.BandCount);
  for (int32_t b = 1; b <= settings.BandCount; ++b) settings.Levels[b] = b % 7 - 3;
  RunEffect(state, Effect_Equalizer, settings);
}

void BM_Echo(benchmark::State& state) {
  EchoEffectType settings;
  Effect_DefaultEcho(settings);
  RunEffect(state, Effect_Echo, settings);
}

void BM_Wow(benchmark::State& state) {
  WowEffectType settings;
  Effect_DefaultWow(settings);
  RunEffect(state, Effect_Wow, settings);
}

BENCHMARK(BM_VolPan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Equalizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqualizerBands)->Arg(2)->Arg(8)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Echo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wow)->Unit(benchmark::kMillisecond);

}  // namespace
