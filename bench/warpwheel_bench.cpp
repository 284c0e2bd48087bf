// The instrument-making server making a whole instrument at once, image only, as the decoder
// asks for it: in process, through the running servers, and the server's peak memory for a long
// stereo instrument.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "instrument_maker/instr_mak_cls.h"
#include "instrument_maker/instrument_maker_interface.h"
#include "platform/localserver/local_server.h"
#include "platform/memory_policy.h"
#include "player_server/play_dll_class.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/server_processes.h"
#include "tests/common/standard_instruments.h"
#include "tests/instrument_maker/maker_client.h"

using namespace platform::localserver;
using namespace platform;
using namespace warpwheel;

namespace {

// As the server does.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

// Graph sources of `seconds` each, at pitches spread over the scale, all from the start.
InstrumentType GraphInstrument(int16_t sources, float seconds) {
  InstrumentType instrument = StandardInstrument("graph");
  instrument.SoundSourceCount = sources;
  instrument.SoundSources.Redim(sources);
  for (int16_t s = 1; s <= sources; ++s) {
    SoundSourceType source = GraphSource();
    source.Duration = seconds;
    source.PitchCurve.fill(static_cast<uint8_t>(40 + 20 * s));
    instrument.SoundSources[s] = source;
  }
  return instrument;
}

void MakeAtOnce(benchmark::State& state, const ObjectRef& maker, MakerClient& client,
                double seconds) {
  const EventBinding<kInstrMakEvents> binding(maker, client);
  const TypedProxy<kInstrMakMembers> calls(maker);
  for (auto _ : state) {
    int32_t question = MakeMsg_MakeInstrument;
    BoundedArray<int32_t> answer{.Lower = 0, .Items = {MakeMode_ImageOnly, 1, 0, 100, 100, 0, 0}};
    calls.Call<&InstrMakInterface::NewMsg>(question, answer);
    if (answer.Upper() < 11) state.SkipWithError("no image");
  }
  state.counters["x_real_time"] = benchmark::Counter(
      seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Our own empty registry: the servers beside the benchmarks are used.
void PrivateRegistry() {
  static ScopedTempDir config;
  ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
}

std::string Program(const char* name) {
  return std::string(SUITE_BIN_DIR) + "/" + name;
}

// Goal: at least 100 times real time.
void BM_TwoSecondsOfFourSourcesInProcess(benchmark::State& state) {
  EventLoop loop;
  const auto player = std::make_shared<playwick::PlayDllClass>(loop);
  const auto maker = std::make_shared<InstrMakCls>(loop, player);
  MakerClient client({GraphInstrument(4, 2.0f)});
  MakeAtOnce(state, maker, client, 2.0);
}
BENCHMARK(BM_TwoSecondsOfFourSourcesInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: at least 30 times real time.
void BM_TwoSecondsOfFourSourcesThroughTheServers(benchmark::State& state) {
  PrivateRegistry();
  const auto maker = CreateServerObject(kInstrMakClassId, Program(kInstrumentMakerProgram));
  MakerClient client({GraphInstrument(4, 2.0f)});
  MakeAtOnce(state, maker, client, 2.0);
}
BENCHMARK(BM_TwoSecondsOfFourSourcesThroughTheServers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The server's peak resident memory, in MB, after a minute of stereo from eight sources. Goal:
// under 256.
void BM_MinuteOfEightSourcesInStereoPeakMemory(benchmark::State& state) {
  PrivateRegistry();
  const std::string program = Program(kInstrumentMakerProgram);
  const auto maker = CreateServerObject(kInstrMakClassId, program);
  MakerClient client({GraphInstrument(8, 60.0f)});
  client.Channels = 2;
  MakeAtOnce(state, maker, client, 60.0);
  double peak_kilobytes = 0;
  for (const pid_t pid : ServerProcesses(program, std::getenv("XDG_CONFIG_HOME"))) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmHWM:", 0) == 0) peak_kilobytes = std::stod(line.substr(6));
    }
  }
  state.counters["peak_resident_MB"] = peak_kilobytes / 1024;
}
BENCHMARK(BM_MinuteOfEightSourcesInStereoPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
