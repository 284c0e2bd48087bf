// Loading a 50 MB instrument file into the batch run's table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "decoder/files/loaded_instruments.h"
#include "decoder/files/open_save_class.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/memory_policy.h"
#include "platform/message_sink.h"

using namespace instrument_codec;
using namespace platform;
using namespace spindrel;

namespace {

void AppendBlock(std::string& out, const LongLst& block) {
  const int32_t count = static_cast<int32_t>(block.Upper());
  out.append(reinterpret_cast<const char*>(&count), 4);
  out.append(reinterpret_cast<const char*>(block.data() + 1), static_cast<std::size_t>(count) * 4);
}

// Ten instruments of 5 MB each, their lists as the maker stores them: opaque values.
std::string FiftyMegabyteFile() {
  EncDecClass codec;
  std::string out = "QvIns\r\nData=";
  const int32_t count = 10;
  out.append(reinterpret_cast<const char*>(&count), 4);
  LongLst wrapped;
  codec.MiscHeaderWrite(LongLst(10), "No Password used", "bench", wrapped);
  AppendBlock(out, wrapped);
  LongLst list(5 * 1024 * 1024 / 4);
  uint32_t x = 12345;
  for (int64_t i = 1; i <= list.Upper(); ++i) {
    x = x * 1664525u + 1013904223u;
    list[i] = static_cast<int32_t>(x);
  }
  for (int i = 1; i <= count; ++i) {
    codec.MiscHeaderWrite(list, "instrument " + std::to_string(i), "", wrapped);
    AppendBlock(out, wrapped);
  }
  out.append(4, '\0');
  out += "\r\nEOF";
  return out;
}

// The decoder keeps freed memory for its next file, as the programs that move whole songs do.
void BM_LoadUser50MB(benchmark::State& state) {
  KeepFreedMemory();
  char folder[] = "/tmp/insbench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/big.qvins";
  {
    std::ofstream out(path, std::ios::binary);
    out << FiftyMegabyteFile();
  }
  StderrMessageSink quiet;
  SetMessageSink(&quiet);
  StderrProgressView progress;
  for (auto _ : state) {
    OpenSaveClass files(progress);
    files.Load_User(path);
    benchmark::DoNotOptimize(LoadedInstruments.InstrumentCount);
  }
  SetMessageSink(nullptr);
  std::remove(path.c_str());
  std::remove(folder);
}
BENCHMARK(BM_LoadUser50MB)->Unit(benchmark::kMillisecond);

}  // namespace
