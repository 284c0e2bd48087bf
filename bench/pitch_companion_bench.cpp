// The pitch companion on one step of a tune: a mono beat of 0.8 s at 44100 per second, stretched
// by 1.5 and shifted by each semitone step in turn. Rubber Band builds a resampler filter for each
// pitch ratio, and its cost follows the ratio: this shows which steps are dear.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "companions/soundhatch5/soundhatch5.h"
#include "platform/shared_library.h"

namespace {

void BM_PitchStepBySemitones(benchmark::State& state) {
  platform::SharedLibrary library(SUITE_BIN_DIR "/libsoundhatch5.so");
  Qv5Service02Fn* const service02 = library.Bind<Qv5Service02Fn>("Qv5Service02");
  Qv5Service02aFn* const service02a = library.Bind<Qv5Service02aFn>("Qv5Service02a");
  constexpr int32_t kRate = 44100;
  std::vector<int16_t> beat(kRate * 4 / 5);
  for (size_t i = 0; i < beat.size(); ++i) {
    beat[i] = static_cast<int16_t>(12000.0 * std::sin(0.05 * i) * std::exp(-1e-4 * i));
  }
  const float pitch = std::pow(2.0f, static_cast<float>(state.range(0)) / 12.0f);
  std::vector<int16_t> out;
  for (auto _ : state) {
    int32_t handle = 0;
    int32_t length = 4 * static_cast<int32_t>(beat.size());
    if (service02(&handle, pitch, 1.5f, kRate, static_cast<int32_t>(beat.size()), beat.data(),
                  &length) == 0) {
      state.SkipWithError("the channel was not processed");
      return;
    }
    out.resize(static_cast<size_t>(length));
    service02a(handle, &length, out.data());
  }
}
BENCHMARK(BM_PitchStepBySemitones)->DenseRange(-12, 12, 1)->Unit(benchmark::kMillisecond);

}  // namespace
