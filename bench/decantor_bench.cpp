// Decoding a three-minute stereo Ogg file into a WAVE file: Decantor's decoding and writing
// beside oggdec on the same file in the same run. Goal: Decantor at most 1.1 times oggdec.
#include <benchmark/benchmark.h>

#include <string>

#include "extractor/decode_ogg_file.h"
#include "extractor/vorbhatch_decoder.h"
#include "platform/files.h"
#include "tests/companions/vorbhatch/ogg_test_files.h"

using namespace platform;
using namespace decantor;

namespace {

// The source file, made once per run in the private temporary folder.
const std::string& SourceFile() {
  static const std::string path =
      MakeOggFile(PrivateTempFolder(), "decantor_bench_3min", 44100, 2, 180.0);
  return path;
}

void BM_DecantorDecode(benchmark::State& state) {
  const std::string out = PrivateTempFolder() + "/decantor_bench_out.wav";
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
  const std::string out = PrivateTempFolder() + "/decantor_bench_oggdec.wav";
  SourceFile();
  for (auto _ : state) {
    if (RunProgram({"oggdec", "-Q", "-o", out, SourceFile()}) != 0) {
      state.SkipWithError("oggdec failed");
    }
  }
}
BENCHMARK(BM_Oggdec)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
