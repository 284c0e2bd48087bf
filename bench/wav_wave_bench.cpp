// The stored-sample generator: 10 s of mono output at 44100 re-synthesised period by period and
// replayed along the pitch curve. Items are output seconds, so items per second is the factor
// over real time.
#include <benchmark/benchmark.h>

#include <cmath>

#include "instrument_maker/wav_wave.h"

using namespace warpwheel;

namespace {

// A second of a 441 Hz sine, marked at every period.
SoundSourceType StoredSine(int32_t mode) {
  SoundSourceType source;
  source.GeneratorKind = GeneratorKind_Wav;
  source.Duration = 10;
  source.Volume = 100;
  source.VolumeCurve.fill(100);
  source.PitchCurve.fill(150);
  source.FrequencyRange = {441, 882};
  source.WavMode = mode;
  source.WavLoop = 1;
  source.WavStretch = NumberedArray<int16_t>(200);
  WaveType& sample = source.WavSample;
  sample.Bits = 16;
  sample.Channels = 1;
  sample.SampleRate = 44100;
  sample.Length = 44100;
  sample.Left.Redim(sample.Length);
  sample.Right.Redim(0);
  for (int32_t i = 1; i <= sample.Length; ++i) {
    sample.Left[i] = static_cast<Sample>(std::lround(16000 * std::sin(2 * M_PI * (i - 1) / 100.0)));
  }
  source.WavMarks = NumberedArray<WavMarkType>(441);
  for (int32_t m = 1; m <= 441; ++m) source.WavMarks[m] = {.Position = 1 + (m - 1) * 100};
  return source;
}

void BM_MakeWavWave(benchmark::State& state) {
  OutBits = 16;
  OutChannels = 1;
  OutSampleRate = 44100;
  MakeContext context;
  SoundSourceType source = StoredSine(static_cast<int32_t>(state.range(0)));
  int32_t peak = 100;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakeWavWave(context, source, 1.0, 0, 1.0, peak));
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_MakeWavWave)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
