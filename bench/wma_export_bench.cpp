// The children's composer's WMA export of a 3-minute stereo song through libsoundhatch7.so,
// beside ffmpeg's own wmav2 encoder at 64 kbit/s on the same wave, in one run: the time of each
// per export and their ratio, whose goal is at most 1.2. The export's format has been chosen
// before (the codec list is read once per run); ffmpeg reads the wave from a WAVE file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "kids/engine/song_model.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wave_records.h"
#include "kids/engine/wma_export.h"
#include "platform/run_program.h"

using namespace totloom;

namespace {

namespace fs = std::filesystem;

constexpr int32_t kSeconds = 180;

// Two tones that drift apart, and a little noise, so the encoder has a song's worth of work.
WaveType BenchSong() {
  const int32_t length = kSeconds * 44100;
  WaveType wave = NewWave();
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  uint32_t noise = 1;
  for (int32_t i = 1; i <= length; ++i) {
    noise = noise * 1664525 + 1013904223;
    const double hiss = static_cast<int32_t>(noise >> 20) - 2048;
    wave.Left[i] = static_cast<Sample>(std::sin(i * 0.0627) * 9000 + hiss);
    wave.Right[i] = static_cast<Sample>(std::sin(i * (0.0627 + i * 1e-9)) * 9000 - hiss);
  }
  return wave;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WmaExportBesideFfmpeg(benchmark::State& state) {
  char folder[] = "/tmp/wma-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string in = std::string(folder) + "/song.wav";
  const std::string ours = std::string(folder) + "/ours.wma";
  const std::string theirs = std::string(folder) + "/ffmpeg.wma";
  WaveType wave = BenchSong();
  const std::unique_ptr<WmaLibrary> library =
      Soundhatch7Library_Load(std::string(SUITE_BIN_DIR) + "/libsoundhatch7.so");
  SetWmaLibrary(library.get());
  if (!SaveWaveFile(wave, in) || !ChooseWmaFormat()) {
    state.SkipWithError("no wave file or no WMA format");
    fs::remove_all(folder);
    return;
  }
  double our_seconds = 0;
  double ffmpeg_seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    WriteWmaFile(wave, ours);
    const double ours_took = SecondsSince(start);
    const auto ffmpeg_start = std::chrono::steady_clock::now();
    const int status = platform::RunProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i",
                                             in, "-c:a", "wmav2", "-b:a", "64k", theirs},
                                            std::chrono::minutes(5));
    ffmpeg_seconds += SecondsSince(ffmpeg_start);
    our_seconds += ours_took;
    state.SetIterationTime(ours_took);
    if (status != 0 || !fs::exists(ours)) {
      state.SkipWithError("an export failed");
      break;
    }
  }
  SetWmaLibrary(nullptr);
  fs::remove_all(folder);
  const double runs = static_cast<double>(state.iterations());
  state.counters["ffmpeg_ms"] = ffmpeg_seconds / runs * 1000;
  state.counters["ratio"] = our_seconds / ffmpeg_seconds;
}

BENCHMARK(BM_WmaExportBesideFfmpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
