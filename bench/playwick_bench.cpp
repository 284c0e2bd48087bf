// The playing server across the process boundary: a minute of 16-bit stereo at 44100 samples
// per second handed over, built into an image and fetched back as Longs.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/localserver/local_server.h"
#include "player_server/play_dll_class.h"
#include "player_server/player_interface.h"
#include "tests/common/scoped_temp_dir.h"

using namespace platform::localserver;
using namespace platform;
using namespace playwick;

namespace {

constexpr int32_t kFrames = 60 * 44100;

void MinuteImage(benchmark::State& state, ObjectRef object) {
  const TypedProxy<kPlayDllMembers> player(std::move(object));
  BoundedArray<int16_t> left{.Lower = 1}, right{.Lower = 1};
  left.Items.Redim(kFrames - 1);
  right.Items.Redim(kFrames - 1);
  for (int32_t i = 1; i <= kFrames; ++i) {
    left[i] = static_cast<int16_t>(i * 7);
    right[i] = static_cast<int16_t>(-i * 3);
  }
  BoundedArray<int32_t> answer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.Call<&PlayDllInterface::WriteWaveMemo>(
        16, 2, 44100, kFrames, left, right, false, false));
    player.Call<&PlayDllInterface::GetLastPlayedStream>(answer);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kFrames} * 4 * 2);
}

void BM_MinuteImageBuiltAndFetched(benchmark::State& state) {
  // An empty registry of our own, so that the server beside the benchmarks is used.
  static ScopedTempDir config;
  ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  const auto player =
      CreateServerObject(kPlayDllClassId, std::string(SUITE_BIN_DIR) + "/" + kPlayerProgram);
  MinuteImage(state, player);
}
BENCHMARK(BM_MinuteImageBuiltAndFetched)->Unit(benchmark::kMillisecond);

void BM_MinuteImageInProcess(benchmark::State& state) {
  EventLoop loop;
  MinuteImage(state, std::make_shared<PlayDllClass>(loop));
}
BENCHMARK(BM_MinuteImageInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
