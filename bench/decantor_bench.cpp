// The extractor: decoding a three-minute stereo Ogg file into a WAVE file, Decantor's decoding
// and writing beside oggdec on the same file in the same run (goal: Decantor at most 1.1 times
// oggdec), and reading a list of 10,000 entries (goal: under 0.2 s). Every file is made in a
// folder of the run's own, removed when the run ends.
#include <benchmark/benchmark.h>

#include <string>

#include "extractor/decode_ogg_file.h"
#include "extractor/extract_list.h"
#include "extractor/vorbhatch_decoder.h"
#include "platform/files.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/companions/vorbhatch/ogg_test_files.h"

using namespace platform;
using namespace decantor;

namespace {

const ScopedTempDir& Folder() {
  static const ScopedTempDir folder;
  return folder;
}

// The source file, made once per run.
const std::string& SourceFile() {
  static const std::string path =
      MakeOggFile(Folder().Path(), "decantor_bench_3min", 44100, 2, 180.0);
  return path;
}

void BM_DecantorDecode(benchmark::State& state) {
  const std::string out = Folder().File("decantor_bench_out.wav");
  VorbhatchDecoder decoder(std::string(SUITE_BIN_DIR) + "/libvorbhatch.so");
  SourceFile();
  for (auto _ : state) {
    if (DecodeOggFile(decoder, SourceFile(), out) != DecodeResult::Written) {
      state.SkipWithError("decoding failed");
    }
  }
}
BENCHMARK(BM_DecantorDecode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Oggdec(benchmark::State& state) {
  const std::string out = Folder().File("decantor_bench_oggdec.wav");
  SourceFile();
  for (auto _ : state) {
    if (RunProgram({"oggdec", "-Q", "-o", out, SourceFile()}) != 0) {
      state.SkipWithError("oggdec failed");
    }
  }
}
BENCHMARK(BM_Oggdec)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ReadFileList(benchmark::State& state) {
  const auto entries = static_cast<int>(state.range(0));
  std::string list;
  for (int k = 1; k <= entries; ++k) {
    list += "[File" + std::to_string(k) + "]\r\nSrcFileName=music\\track" + std::to_string(k) +
            ".ogg\r\nTargetFolder=waves\\\r\nDesFileTitle=track" + std::to_string(k) + ".wav\r\n";
  }
  const std::string path = Folder().File("list.ini");
  WriteTextFile(path, list);
  for (auto _ : state) {
    if (ReadFileList(path).ExtractCount != entries) state.SkipWithError("entries lost");
  }
}
BENCHMARK(BM_ReadFileList)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
