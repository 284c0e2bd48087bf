// Building the in-memory WAVE image of a song-length wave, as every play does.
#include <benchmark/benchmark.h>

#include "playback/play_image.h"

using namespace playback;

namespace {

SampleArray Channel(int32_t frames, int32_t scale) {
  SampleArray channel(frames);
  // A ramp in steps of 7 that wraps over the full signed range: scale 256 gives -128 to 127, so
  // sample 1 is 7 - 128 = -121, and 65536 gives -32768 to 32767.
  for (int32_t i = 1; i <= frames; ++i)
    channel[i] = static_cast<Sample>((i * 7) % scale - scale / 2);
  return channel;
}

void BM_PlayImage_Build(benchmark::State& state) {
  const int32_t bits = static_cast<int32_t>(state.range(0));
  const int32_t frames = 44100 * 60;  // a minute of stereo
  const SampleArray left = Channel(frames, bits == 8 ? 256 : 65536);
  const SampleArray right = Channel(frames, bits == 8 ? 256 : 65536);
  for (auto _ : state) {
    ImageBytes image = PlayImage_Build(bits, 2, 44100, frames, 2205, left, right);
    benchmark::DoNotOptimize(image.data());
  }
  // Counts sample data alone, without the image's header: 2646000 * 2 * 2 = 10584000 bytes a build
  // at 16 bits.
  state.SetBytesProcessed(state.iterations() * int64_t{frames} * 2 * (bits / 8));
}
BENCHMARK(BM_PlayImage_Build)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
