// Instrument making: a long morphing Graph source through the dispatcher, and the mixing of
// staggered long sources in memory and in files. Items are output seconds, so items per second
// is the factor over real time.
#include <benchmark/benchmark.h>

#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/mix_waves.h"
#include "platform/memory_policy.h"
#include "tests/common/standard_instruments.h"
#include "wave_core/temp_file_name.h"

using namespace warpwheel;

namespace {

// Memory is used as the instrument server uses it.
const bool kFreedMemoryKept = (platform::KeepFreedMemory(), true);

// 10 s of four morphing shapes under an envelope, in stereo at 44100.
void BM_MakeSoundSourceGraph(benchmark::State& state) {
  OutBits = 16;
  OutChannels = 2;
  OutSampleRate = 44100;
  MakeContext context;
  SoundSourceType source = StandardInstrument("volpan").SoundSources[1];
  source.Duration = 10;
  source.GraphMorph = 1;
  source.GraphShapeTop = 4;
  source.GraphShapes.RedimPreserve(4);
  for (int16_t s = 2; s <= 4; ++s) {
    source.GraphShapes[s] = source.GraphShapes[1];
    source.GraphShapes[s].Heights[2] = static_cast<uint8_t>(20 * s);
    source.GraphShapes[s].TimePoint = static_cast<int16_t>(50 * s - 50);
  }
  source.GraphShapes[1].TimePoint = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakeSoundSource(context, source, 100, 100, 1.0, 0, 80, false));
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_MakeSoundSourceGraph)->Unit(benchmark::kMillisecond);

// 10 s of a source alone, mono at 44100.
SoundSourceType TenSeconds(SoundSourceType source) {
  OutBits = 16;
  OutChannels = 1;
  OutSampleRate = 44100;
  source.Duration = 10;
  return source;
}

void MakeTenSeconds(benchmark::State& state, SoundSourceType source) {
  MakeContext context;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakeSoundSource(context, source, 100, 100, 1.0, 0, 80, false));
  }
  state.SetItemsProcessed(state.iterations() * 10);
}

// Two shapes cross-faded over the whole duration.
void BM_MakeShapedSine(benchmark::State& state) {
  MakeTenSeconds(state, TenSeconds(StandardInstrument("sine-two").SoundSources[1]));
}
BENCHMARK(BM_MakeShapedSine)->Unit(benchmark::kMillisecond);

// Argument: the noise kind; kinds 2 to 5 with eight layers.
void BM_MakeNoise(benchmark::State& state) {
  SoundSourceType source = TenSeconds(NoiseSource(static_cast<uint8_t>(state.range(0))));
  source.NoiseLayers = 8;
  MakeTenSeconds(state, source);
}
BENCHMARK(BM_MakeNoise)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Two cross-faded parts, each of four main shapes and eight inner segments.
void BM_MakeSynth(benchmark::State& state) {
  std::vector<SynthPartType> parts;
  for (const int32_t time_point : {50, 150}) {
    SynthPartType part = SynthPart(time_point, 60);
    part.MainShapeCount = 4;
    part.MainShapes.RedimPreserve(4);
    for (int32_t s = 2; s <= 4; ++s) part.MainShapes[s] = part.MainShapes[1];
    part.InnerCount = 8;
    part.InnerStartPercent = 20;
    part.InnerEndPercent = 90;
    part.InnerLevel = 30;
    part.InnerShapes = NumberedArray<CurveType>(8);
    for (int32_t s = 1; s <= 8; ++s) part.InnerShapes[s] = part.MainShapes[1];
    parts.push_back(part);
  }
  MakeTenSeconds(state, TenSeconds(SynthSource(0, parts)));
}
BENCHMARK(BM_MakeSynth)->Unit(benchmark::kMillisecond);

// Three parts of eight segments each.
void BM_MakeMouth(benchmark::State& state) {
  MakeTenSeconds(state, TenSeconds(MouthSource({MouthPart(8), MouthPart(8), MouthPart(8)})));
}
BENCHMARK(BM_MakeMouth)->Unit(benchmark::kMillisecond);

// Eight 5 s stereo sources a second apart: 12 s of mix. Argument 1: columns in files.
void BM_MixWaves(benchmark::State& state) {
  OutBits = 16;
  OutChannels = 2;
  OutSampleRate = 44100;
  InitTempFolder();
  MakeContext context;
  if (state.range(0) == 1) context.MemoryBudget = 0;
  context.MsgBoxOb = [](const std::string&, const std::string&) {};
  constexpr int32_t kSources = 8;
  constexpr int32_t kLength = 5 * 44100;
  NumberedArray<WaveType> waves(kSources);
  NumberedArray<MixEntryType> entries(kSources);
  for (int32_t k = 1; k <= kSources; ++k) {
    WaveType& wave = waves[k];
    wave.Length = kLength;
    wave.Left.Redim(kLength);
    wave.Right.Redim(kLength);
    for (int32_t i = 1; i <= kLength; ++i) {
      wave.Left[i] = static_cast<Sample>((i * 37 + k) % 20001 - 10000);
      wave.Right[i] = static_cast<Sample>((i * 53 + k) % 16001 - 8000);
    }
    entries[k] = MixEntryType{.StartSeconds = static_cast<float>(k - 1), .AddWeight = 0.5f};
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(MixWaves(context, waves, entries, false, 99, false, false));
  }
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_MixWaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
