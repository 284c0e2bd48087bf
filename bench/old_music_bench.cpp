// The old music files: expanding a compressed minute of sound, and indexing and reading a file
// of 20,000 entries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "decoder/files/old_wave_codec.h"
#include "decoder/files/open_save_class_old.h"
#include "platform/progress_view.h"
#include "tests/decoder/files/old_wave_encoder.h"

using namespace platform;
using namespace spindrel;

namespace {

constexpr int32_t kRate = 44100;

// A minute of ramps, arcs and runs of every length, as the old files mix them.
ByteStream MixedMinute(int32_t& count) {
  const NumberedArray<int32_t>& steps = InitDecodeTables().StepTable;
  std::mt19937 random(11);
  OldStreamWriter writer(0);
  count = 1;
  while (count < 60 * kRate - 400) {
    switch (random() % 3) {
      case 0: {
        const auto a = static_cast<uint8_t>(random() % 90);
        writer.Ramp(a, static_cast<uint8_t>(random() % 256));
        count += steps[a];
        break;
      }
      case 1: {
        const auto a = static_cast<uint8_t>(1 + random() % 90);
        writer.Arc(a, static_cast<uint8_t>(random() % 256), static_cast<uint8_t>(random() % 128),
                   static_cast<uint8_t>(random() % 60));
        count += steps[a];
        break;
      }
      default: {
        std::vector<uint8_t> run(1 + random() % 200);
        for (uint8_t& step : run) step = static_cast<uint8_t>(random() % 254);
        writer.Run(run);
        count += static_cast<int32_t>(run.size());
        break;
      }
    }
  }
  return writer.Stream();
}

void BM_DecompressWaveMinute(benchmark::State& state) {
  int32_t count = 0;
  const ByteStream stream = MixedMinute(count);
  InstrumentWaveType wave;
  wave.Bits = 16;
  wave.Channels = 1;
  wave.Length = count;
  for (auto _ : state) {
    DecompressWave(wave, stream, ByteStream(0));
    benchmark::DoNotOptimize(wave.Left.data());
  }
  // Seconds of sound expanded per second of work.
  state.counters["realtime"] = benchmark::Counter(static_cast<double>(count) / kRate,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecompressWaveMinute)->Unit(benchmark::kMillisecond);

void BM_ReadTwentyThousandEntries(benchmark::State& state) {
  char folder[] = "/tmp/oldbench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/big.mus";
  StderrProgressView progress;
  {
    OpenSaveClassOld writer(progress);
    writer.MusDb_WriteHeader(path);
    for (int i = 1; i <= 20000; ++i) {
      writer.MusDb_PutEntry("Mix" + std::to_string(i / 100) + "-Beat" + std::to_string(i % 100),
                            "Random1 No", std::string(40, '7'));
    }
    writer.MusDb_Close(1);
  }
  for (auto _ : state) {
    OpenSaveClassOld reader(progress);
    reader.MusDb_Open(path);
    for (int i = 1; i <= 20000; ++i) {
      benchmark::DoNotOptimize(reader.MusDb_GetEntry(
          "Mix" + std::to_string(i / 100) + "-Beat" + std::to_string(i % 100), "Random1 No", ""));
    }
    reader.MusDb_Close(2);
  }
  std::remove(path.c_str());
  std::remove(folder);
}
BENCHMARK(BM_ReadTwentyThousandEntries)->Unit(benchmark::kMillisecond);

}  // namespace
