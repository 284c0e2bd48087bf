// Saving and opening a song file: 8 tracks, each a bar cycle of 16 blocks, and eight embedded
// source waves of 22.5 s stereo 44100 Hz (three minutes of samples in all), saved with the old
// file kept in a Trash of the benchmark's own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "composer/engine/song_new.h"
#include "composer/files/open_save_class.h"
#include "platform/memory_policy.h"
#include "platform/progress_view.h"
#include "platform/random.h"

using namespace platform;
using namespace songloom;

namespace {

// Memory is used as the programs that work on whole songs use it.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

constexpr int32_t kTracks = 8;
constexpr int32_t kBlocks = 16;
constexpr int32_t kWaveLength = 44100 * 45 / 2;

// Music-like samples: a tone with a short silence every second.
WaveType SourceWave(int32_t n) {
  WaveType wave;
  wave.Length = kWaveLength;
  wave.Left.Redim(kWaveLength);
  wave.Right.Redim(kWaveLength);
  for (int32_t i = 1; i <= kWaveLength; ++i) {
    const bool pause = (i % 44100) < 4410;
    const double tone = std::sin(i * (0.03 + 0.01 * n)) * 9000;
    wave.Left[i] = pause ? 0 : static_cast<Sample>(tone);
    wave.Right[i] = pause ? 0 : static_cast<Sample>(-tone / 2);
  }
  return wave;
}

SongType BigSong() {
  SharedRandom().Seed(3);
  SongType song;
  Song_New(song);
  song.LoadedWaves.Redim(kTracks);
  song.LoadedWaveCount = kTracks;
  for (int32_t n = 1; n <= kTracks; ++n) {
    LoadedWaveType& entry = song.LoadedWaves[n];
    entry.FileName = "wave" + std::to_string(n) + ".wav";
    entry.Folder = "/music";
    entry.GroupNo = 1;
    entry.ItemNo = n;
    entry.Wave = SourceWave(n);
  }
  song.Tracks.Redim(kTracks);
  song.TrackCount = kTracks;
  for (int32_t t = 1; t <= kTracks; ++t) {
    TrackType& track = song.Tracks[t];
    track.Kind = TrackKind_BarCycle;
    Track_Init(track, song);
    TuneType& tune = track.Tunes[1];
    tune.Blocks.Redim(kBlocks);
    tune.BlockCount = kBlocks;
    for (int32_t b = 1; b <= kBlocks; ++b) {
      tune.Blocks[b].SourceNo = t;
      tune.Blocks[b].StartTick = (b - 1) * 12;
      tune.Blocks[b].Volume = 100;
      tune.Blocks[b].TrimHeight = 80;
    }
  }
  return song;
}

class SongFileBench : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    folder_ = std::filesystem::temp_directory_path() / "song_file_bench";
    std::filesystem::create_directories(folder_);
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    Song = BigSong();
    path_ = (folder_ / "big.QvCmp").string();
  }
  void TearDown(const benchmark::State&) override { std::filesystem::remove_all(folder_); }

 protected:
  std::filesystem::path folder_;
  std::string path_;
  platform::NoProgressView progress_;
};

BENCHMARK_DEFINE_F(SongFileBench, Save)(benchmark::State& state) {
  for (auto _ : state) {
    if (!OpenSaveClass(progress_).Save_Song(path_)) state.SkipWithError("save failed");
    state.PauseTiming();
    std::filesystem::remove_all(folder_ / "Trash");
    state.ResumeTiming();
  }
}

BENCHMARK_DEFINE_F(SongFileBench, Open)(benchmark::State& state) {
  OpenSaveClass(progress_).Save_Song(path_);
  for (auto _ : state) {
    if (!OpenSaveClass(progress_).Load_Song(path_)) state.SkipWithError("open failed");
  }
}

BENCHMARK_REGISTER_F(SongFileBench, Save)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(SongFileBench, Open)->Unit(benchmark::kMillisecond);

}  // namespace
