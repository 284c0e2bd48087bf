// The children's files: a library tune read whole (goal: under 5 ms, a hundred tunes in half a
// second); a two-minute song of six music tracks, twelve embedded beats and a 60 s audio track
// saved and opened (goal: each under 100 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kids/engine/process_values.h"
#include "kids/engine/song_file.h"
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

std::string TempPath(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name;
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
  const std::string path = TempPath("kids_files_bench.QvTun");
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

// Two minutes at 320 cells a minute: six music tracks painted throughout over twelve embedded
// one-second beats, and a 60 s audio track.
void MakeLongSong() {
  EmbedSongBeats = true;
  NewSong();
  CurSong.TrackCount = 7;
  CurSong.Tracks.Redim(7);
  for (int32_t t = 1; t <= 7; ++t) InitTrack(t);
  CurSong.BeatCount = 12;
  CurSong.Beats.Redim(12);
  for (int32_t b = 1; b <= 12; ++b) {
    CurSong.Beats[b] = BeatType{.Name = "Beat" + std::to_string(b),
                                .FileStamp = "01/02/2020,03:04:05",
                                .Wave = Sound(1, 0.005 * b),
                                .Picture = BlankPic,
                                .Loaded = true};
  }
  for (int32_t t = 1; t <= 6; ++t) {
    KidsTrackType& track = CurSong.Tracks[t];
    track.Tune.Name = "Tune" + std::to_string(t);
    for (int32_t s = 1; s <= 16; ++s) {
      track.Tune.Steps[s].On = 1;
      track.Tune.Steps[s].BeatNo = (t * 2 + s) % 12 + 1;
    }
    for (int32_t c = 1; c <= 640; ++c) track.Cells[c] = kCellPainted;
  }
  CurSong.Tracks[7].Kind = kAudioTrack;
  CurSong.Tracks[7].Audio = Sound(60, 0.01);
  for (int32_t c = 1; c <= 320; ++c) CurSong.Tracks[7].Cells[c] = kCellPainted;
}

void BM_SaveSong(benchmark::State& state) {
  MakeLongSong();
  const std::string path = TempPath("kids_files_bench.QvSng");
  for (auto _ : state) {
    if (!OpenSaveClass().Save_Song(path)) std::abort();
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveSong)->Unit(benchmark::kMillisecond);

void BM_OpenSong(benchmark::State& state) {
  MakeLongSong();
  const std::string path = TempPath("kids_files_bench.QvSng");
  if (!OpenSaveClass().Save_Song(path)) std::abort();
  for (auto _ : state) {
    if (!OpenSaveClass().Load_Song(path)) std::abort();
    benchmark::DoNotOptimize(CurSong.Tracks[7].Audio.Left.data());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenSong)->Unit(benchmark::kMillisecond);

}  // namespace
