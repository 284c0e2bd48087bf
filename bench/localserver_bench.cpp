// Round trips of calls to an object in a local server process: an empty call, and 30 MB of
// samples out and back.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/localserver/local_server.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/localserver/test_classes.h"

using namespace platform::localserver;
using namespace platform;

namespace {

std::shared_ptr<Proxy> StartEchoServer() {
  // An empty registry of our own, so that the test server beside the benchmark is used.
  static ScopedTempDir config;
  ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  return CreateServerObject(kEchoClassId, std::string(SUITE_BIN_DIR) + "/" + kTestServerProgram);
}

void BM_EmptyCall(benchmark::State& state) {
  const auto echo = StartEchoServer();
  ArgList none;
  for (auto _ : state) benchmark::DoNotOptimize(echo->Invoke(kNothing, none));
}
BENCHMARK(BM_EmptyCall)->Unit(benchmark::kMicrosecond);

void BM_ThirtyMegabytesBothWays(benchmark::State& state) {
  const auto echo = StartEchoServer();
  constexpr int64_t kValues = 30 * 1024 * 1024 / 4;
  ArgList args{
      {.Val = int16_t{0}},
      {.Val = int32_t{0}},
      {.Val = 0.0f},
      {.Val = false},
      {.Val = std::string()},
      {.Val = BoundedArray<int16_t>{}},
      {.Val = BoundedArray<int32_t>{.Lower = 1, .Items = NumberedArray<int32_t>(kValues - 1)}}};
  // The first round trip pays for fresh memory on both sides; the goal is the steady state.
  echo->Invoke(kEcho, args);
  for (auto _ : state) benchmark::DoNotOptimize(echo->Invoke(kEcho, args));
  state.SetBytesProcessed(state.iterations() * kValues * 4 * 2);
}
BENCHMARK(BM_ThirtyMegabytesBothWays)->Unit(benchmark::kMillisecond);

}  // namespace
