// The old music files: expanding a compressed minute of sound, indexing and reading a file of
// 20,000 entries, and loading a whole file of long stored waves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "decoder/files/music_type.h"
#include "decoder/files/old_wave_codec.h"
#include "decoder/files/open_save_class.h"
#include "decoder/files/open_save_class_old.h"
#include "platform/memory_policy.h"
#include "platform/progress_view.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/old_file_writer.h"
#include "tests/decoder/files/old_wave_encoder.h"

using namespace platform;
using namespace spindrel;

namespace {

constexpr int32_t kRate = 44100;

// A minute of ramps, arcs and runs of every length, as the old files mix them.
ByteStream MixedMinute(int32_t& count) {
  // The decoder's own step table tells how many samples a ramp or an arc covers, which keeps count
  // in line with the stream being written.
  const NumberedArray<int32_t>& steps = InitDecodeTables().StepTable;
  // The fixed seed gives the same mix of pieces each time the program runs.
  std::mt19937 random(11);
  OldStreamWriter writer(0);
  count = 1;
  // The loop ends at the first piece that brings count to 2,645,600 or more, 400 samples short of
  // a full minute at 44100 Hz.
  while (count < 60 * kRate - 400) {
    switch (random() % 3) {
      case 0: {
        const auto a = static_cast<uint8_t>(random() % 90);
        writer.Ramp(a, static_cast<uint8_t>(random() % 256));
        count += steps[a];
        break;
      }
      case 1: {
        // Arc codes run from 1 to 90, while ramp codes run from 0 to 89.
        const auto a = static_cast<uint8_t>(1 + random() % 90);
        writer.Arc(a, static_cast<uint8_t>(random() % 256), static_cast<uint8_t>(random() % 128),
                   static_cast<uint8_t>(random() % 60));
        count += steps[a];
        break;
      }
      default: {
        // A run holds 1 to 200 steps with values from 0 to 253, and each step adds one sample to
        // count.
        std::vector<uint8_t> run(1 + random() % 200);
        for (uint8_t& step : run) step = static_cast<uint8_t>(random() % 254);
        writer.Run(run);
        count += static_cast<int32_t>(run.size());
        break;
      }
    }
  }
  return writer.Stream();
}

// Builds the stream once, untimed, and expands it into the same wave on each pass. The realtime
// counter is the sound's length times the passes, divided by the time taken: about 60 s of sound
// expanded in 20 ms reads as about 3000.
void BM_DecompressWaveMinute(benchmark::State& state) {
  int32_t count = 0;
  const ByteStream stream = MixedMinute(count);
  InstrumentWaveType wave;
  // The format and the length in samples are filled in before the call, and the length is the
  // count that MixedMinute kept while writing.
  wave.Bits = 16;
  wave.Channels = 1;
  wave.Length = count;
  for (auto _ : state) {
    DecompressWave(wave, stream, ByteStream(0));
    benchmark::DoNotOptimize(wave.Left.data());
  }
  // Seconds of sound expanded per second of work.
  state.counters["realtime"] = benchmark::Counter(static_cast<double>(count) / kRate,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecompressWaveMinute)->Unit(benchmark::kMillisecond);

void BM_ReadTwentyThousandEntries(benchmark::State& state) {
  // A writable array, because mkdtemp puts the folder's real name over the X's in place.
  char folder[] = "/tmp/oldbench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/big.mus";
  StderrProgressView progress;
  {
    // The writer lives in a block of its own, so it is closed and destroyed before a reader opens
    // the file.
    OpenSaveClassOld writer(progress);
    writer.MusDb_WriteHeader(path);
    for (int i = 1; i <= 20000; ++i) {
      // The quotient and remainder by 100 give each entry a section of its own: 1 is "Mix0-Beat1",
      // 100 is "Mix1-Beat0" and 20000 is "Mix200-Beat0". The lookups below must build the same
      // names.
      writer.MusDb_PutEntry("Mix" + std::to_string(i / 100) + "-Beat" + std::to_string(i % 100),
                            "Random1 No", std::string(40, '7'));
    }
    writer.MusDb_Close(1);
  }
  for (auto _ : state) {
    // A new reader on each pass makes opening the file part of the measured time, together with
    // the 20,000 lookups and the close.
    OpenSaveClassOld reader(progress);
    reader.MusDb_Open(path);
    for (int i = 1; i <= 20000; ++i) {
      benchmark::DoNotOptimize(reader.MusDb_GetEntry(
          "Mix" + std::to_string(i / 100) + "-Beat" + std::to_string(i % 100), "Random1 No", ""));
    }
    reader.MusDb_Close(2);
  }
  // The file goes first, since a folder can be removed only when it is empty.
  std::remove(path.c_str());
  std::remove(folder);
}
BENCHMARK(BM_ReadTwentyThousandEntries)->Unit(benchmark::kMillisecond);

// A version 1.1 file of 20 instruments of five 10 s stored waves each, raw or compressed.
// The decoder keeps freed memory for its next file.
void BM_LoadMusicOfLongStoredWaves(benchmark::State& state) {
  KeepFreedMemory();
  const bool compress = state.range(0) != 0;
  char folder[] = "/tmp/oldbench-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/long.mus";
  StderrProgressView progress;
  {
    OpenSaveClassOld writer(progress);
    writer.MusDb_WriteHeader(path);
    writer.MusDb_PutEntry("General", "File Version", "1.1");
    // This count and the "No of Beats" entry below are written as text, so they must be changed
    // together with the loops that write 20 instruments of 5 waves.
    writer.MusDb_PutEntry("General", "No of Mix Beats", "20");
    SoundSourceType source = StandardInstrument("wav").SoundSources[1];
    // A sine the test encoder keeps as it is, so the compressed file reads back the same wave.
    source.WavSample = StandardSineWave(1, 10 * 22050, 50);
    // The range covers the whole wave, samples 1 to 220,500.
    source.WavRange = {1, source.WavSample.Length};
    source.Duration = 10;
    for (int32_t n = 1; n <= 20; ++n) {
      const std::string section = "Mix" + std::to_string(n) + "-G";
      writer.MusDb_PutEntry(section, "Name", "long " + std::to_string(n));
      writer.MusDb_PutEntry(section, "No of Beats", "5");
      for (int32_t m = 1; m <= 5; ++m) {
        PutOldSoundSource(writer, n, m, source, OldKeySet::V11, compress);
      }
    }
    writer.MusDb_Close(1);
  }
  // One loader serves all the passes, and each load leaves its result in the global TransferMusic.
  OpenSaveClass files(progress);
  for (auto _ : state) {
    if (!files.Load_Music(path)) {
      state.SkipWithError("the file did not load");
      // SkipWithError does not leave the loop by itself. A break rather than a return still lets
      // the file and folder be removed below.
      break;
    }
    benchmark::DoNotOptimize(TransferMusic.InstrumentCount);
  }
  std::remove(path.c_str());
  std::remove(folder);
}
BENCHMARK(BM_LoadMusicOfLongStoredWaves)
    ->ArgName("compressed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
