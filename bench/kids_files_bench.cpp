// The children's files: a library tune read whole (goal: under 5 ms, a hundred tunes in half a
// second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kids/engine/process_values.h"
#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_records.h"

using namespace totloom;

namespace {

// A stereo sound of the song format.
WaveType Sound(double seconds, double step) {
  WaveType wave = NewWave();
  const auto length = static_cast<int32_t>(seconds * 44100);
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  for (int32_t i = 1; i <= length; ++i) {
    wave.Left[i] = static_cast<Sample>(std::sin(i * step) * 9000);
    wave.Right[i] = static_cast<Sample>(std::cos(i * step) * 9000);
  }
  return wave;
}

// A 16-step tune of four embedded one-second beats with its rendered cycle, saved in a
// temporary folder.
std::string SavedTune() {
  EmbedSongBeats = true;
  InitTune(LoadedTune);
  for (int32_t s = 1; s <= 16; ++s) {
    KidsStepType& step = LoadedTune.Steps[s];
    step.On = 1;
    step.Beat = BeatType{.Name = "Beat" + std::to_string(s % 4),
                         .FileStamp = "01/02/2020,03:04:05",
                         .Wave = Sound(1, 0.01 * (s % 4 + 1)),
                         .Picture = BlankPic,
                         .Loaded = true};
  }
  LoadedTune.TuneWave = Sound(16 * 60.0 / 320, 0.02);
  LoadedTune.TuneWaveReady = true;
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/kids_files_bench.QvTun";
  TunOpnSavClass files;
  if (!files.Save_Tune(path)) std::abort();
  return path;
}

void BM_LoadTuneWhole(benchmark::State& state) {
  const std::string path = SavedTune();
  TunOpnSavClass files;
  for (auto _ : state) {
    if (!files.Load_Tune(path, 0)) std::abort();
    benchmark::DoNotOptimize(LoadedTune.TuneWave.Left.data());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadTuneWhole)->Unit(benchmark::kMillisecond);

}  // namespace
