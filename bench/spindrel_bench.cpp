// The decoder: its answer to the instrument-data question for a large list, and a whole batch
// run with the real servers, registration included.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "decoder/decoder_settings.h"
#include "decoder/files/loaded_instruments.h"
#include "decoder/files/music_type.h"
#include "decoder/files/open_save_class.h"
#include "decoder/loc_instr_dll_cls.h"
#include "platform/memory_policy.h"
#include "platform/progress_view.h"
#include "platform/run_program.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/fake_maker.h"

using namespace platform::localserver;
using namespace platform;
using namespace spindrel;
using namespace warpwheel;

namespace {

// As the program does: lists of megabytes come and go with every answer.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

// Goal: under 50 ms.
void BM_InstrumentDataOfTenMegabytes(benchmark::State& state) {
  SetOutputSettings();
  LoadedInstruments = {};
  LoadedInstruments.InstrumentCount = 1;
  LoadedInstruments.Instruments.Redim(1);
  LongLst& list = LoadedInstruments.Instruments[1].List;
  list.Redim(10 * 1024 * 1024 / 4);
  for (int64_t i = 1; i <= list.Upper(); ++i) list[i] = static_cast<int32_t>(i * 2654435761u);
  const auto maker = std::make_shared<FakeMaker>();
  LocInstrDllCls client(maker);
  for (auto _ : state) {
    const FakeMaker::Asked asked =
        maker->Ask(MakeAsk_InstrumentData, {.Lower = 0, .Items = {1, 1, 0, 100, 100, 0, 0}});
    if (asked.Reply.Upper() < list.Upper()) state.SkipWithError("no list");
  }
}
BENCHMARK(BM_InstrumentDataOfTenMegabytes)->Unit(benchmark::kMillisecond);

// A whole run without a display over a file of twenty two-second Graph instruments. Goal: at
// least 10 times real time.
void BM_WholeRunOfTwentyInstruments(benchmark::State& state) {
  ScopedTempDir dir;
  ScopedTempDir config;
  ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
  constexpr int16_t kInstruments = 20;
  Music = {};
  Music.InstrumentCount = kInstruments;
  Music.Instruments.Redim(kInstruments);
  for (int16_t k = 1; k <= kInstruments; ++k) {
    InstrumentType instrument = StandardInstrument("graph");
    instrument.Name = "graph" + std::to_string(k);
    instrument.SoundSources[1].Duration = 2.0f;
    instrument.SoundSources[1].PitchCurve.fill(static_cast<uint8_t>(40 + 5 * k));
    Music.Instruments[k] = instrument;
  }
  StderrProgressView progress;
  const std::string file = dir.File("twenty.qvins");
  if (!OpenSaveClass(progress).Save_MusicUser(file)) state.SkipWithError("no instrument file");
  for (auto _ : state) {
    const int status = RunProgram({std::string(SUITE_BIN_DIR) + "/spindrel",
                                   "instrumentfile=" + file, "targetfolder=" + dir.File("out")},
                                  std::chrono::minutes(5));
    if (status != 0) state.SkipWithError("the run failed");
  }
  state.counters["x_real_time"] = benchmark::Counter(
      2.0 * kInstruments * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRunOfTwentyInstruments)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace
