// Compressing and expanding one minute of 44100 Hz mono. Goals: decoding at least 100 times
// faster than real time, encoding at least 10 times; the "x_realtime" counter says how many
// times faster than real time one pass ran.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "instrument_codec/compact_stream.h"

using namespace instrument_codec;

namespace {

constexpr int32_t kRate = 44100;
constexpr int32_t kLength = 60 * kRate;

// An instrument-like sound: two decaying partials with a little noise, restarted every second.
SampleArray OneMinute() {
  SampleArray samples(kLength);
  std::mt19937 rng(3);
  std::normal_distribution<double> noise(0, 150);
  for (int32_t i = 1; i <= kLength; ++i) {
    const double t = static_cast<double>(i % kRate) / kRate;
    const double envelope = std::exp(-3 * t);
    const double v =
        envelope * (14000 * std::sin(i * 0.0627) + 5000 * std::sin(i * 0.1881)) + noise(rng);
    samples[i] = static_cast<Sample>(v);
  }
  return samples;
}

void ReportRealTime(benchmark::State& state) {
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 60, benchmark::Counter::kIsRate);
}

void BM_StreamEncode(benchmark::State& state) {
  const SampleArray samples = OneMinute();
  CompactStream stream;
  for (auto _ : state) {
    Stream_Encode(samples, kLength, stream, CompactSettingFromStart(3), CompactSettingFromStart(1));
    benchmark::DoNotOptimize(stream.data());
  }
  state.counters["bytes"] = static_cast<double>(stream.Upper());
  ReportRealTime(state);
}
BENCHMARK(BM_StreamEncode)->Unit(benchmark::kMillisecond);

void BM_StreamDecode(benchmark::State& state) {
  const SampleArray samples = OneMinute();
  CompactStream stream;
  Stream_Encode(samples, kLength, stream, CompactSettingFromStart(3), CompactSettingFromStart(1));
  SampleArray out;
  for (auto _ : state) {
    Stream_Decode(stream, out);
    benchmark::DoNotOptimize(out.data());
  }
  ReportRealTime(state);
}
BENCHMARK(BM_StreamDecode)->Unit(benchmark::kMillisecond);

}  // namespace
