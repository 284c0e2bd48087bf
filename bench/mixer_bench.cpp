// The mixing server's work per timer tick, in process: rendering a three-minute stereo track
// placed 8 times, and putting such a track's share into the total; handing out the total of 16
// such tracks; and, for scale, how long 16 such tracks take from the last task to idle at the
// timer's own cadence.
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <thread>
#include <vector>

#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_interface.h"
#include "platform/memory_policy.h"
#include "wave_core/wave_pack.h"

using namespace platform;
using namespace wavecore;
using namespace blendrick;

namespace {

// Memory is used as the programs that work on whole songs use it.
const bool kFreedMemoryKept = (KeepFreedMemory(), true);

constexpr int32_t kPlacements = 8;
constexpr int32_t kTicksApart = 2250;  // 22.5 s at 0.01 s a tick: 8 placements fill 3 minutes
constexpr int32_t kSourceSamples = 992250;

BoundedArray<int32_t> List(std::vector<int32_t> values) {
  BoundedArray<int32_t> list{.Lower = 0, .Items = LongLst(int64_t(values.size()))};
  for (std::size_t i = 0; i < values.size(); ++i) list.Items[int64_t(i) + 1] = values[i];
  return list;
}

BoundedArray<int32_t> PackedSource(int32_t seed) {
  WaveType wave;
  wave.Length = kSourceSamples;
  wave.Left.Redim(kSourceSamples);
  wave.Right.Redim(kSourceSamples);
  for (int32_t i = 1; i <= kSourceSamples; ++i) {
    wave.Left[i] = static_cast<Sample>((i * 37 + seed) % 20001 - 10000);
    wave.Right[i] = static_cast<Sample>((i * 53 + seed) % 16001 - 8000);
  }
  BoundedArray<int32_t> packed{.Lower = 0};
  Wave_ToLongLst(wave, packed.Items);
  return packed;
}

BoundedArray<int32_t> Settings(int32_t volume) {
  std::vector<int32_t> values{1, 20, volume, 80, kPlacements};
  for (int32_t j = 0; j < kPlacements; ++j) values.insert(values.end(), {j * kTicksApart, -10, 90});
  return List(values);
}

void AddTracks(MixerClass& mixer, int32_t count) {
  mixer.InjectTrackData(MixTask_Format, 0,
                        List({16, 2, 44100, std::bit_cast<int32_t>(0.01f), 100}));
  for (int32_t k = 1; k <= count; ++k) {
    mixer.InjectTrackData(MixTask_TrackClone, 0, List({}));
    mixer.InjectTrackData(MixTask_SourceWav, k, PackedSource(k));
    mixer.InjectTrackData(MixTask_TrackData, k, Settings(100));
  }
}

void BM_TrackRender(benchmark::State& state) {
  EventLoop loop;
  MixerClass mixer(loop);
  AddTracks(mixer, 1);
  int32_t volume = 100;
  for (auto _ : state) {
    state.PauseTiming();
    mixer.InjectTrackData(MixTask_TrackData, 1, Settings(volume = 201 - volume));
    state.ResumeTiming();
    mixer.MyTimer_Timer();  // one render
  }
}
BENCHMARK(BM_TrackRender)->Unit(benchmark::kMillisecond);

void BM_ShareUpdate(benchmark::State& state) {
  EventLoop loop;
  MixerClass mixer(loop);
  AddTracks(mixer, 1);
  int32_t volume = 100;
  for (auto _ : state) {
    state.PauseTiming();
    mixer.InjectTrackData(MixTask_TrackData, 1, Settings(volume = 201 - volume));
    mixer.MyTimer_Timer();  // render
    state.ResumeTiming();
    mixer.MyTimer_Timer();  // old share out, new share in
  }
}
// A share is only a record now (the total is summed when handed out): a fixed count of
// iterations, as each one renders untimed first.
BENCHMARK(BM_ShareUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole total, summed from 16 shares and packed, as Save As Wav asks for it.
void BM_TotalExtract(benchmark::State& state) {
  EventLoop loop;
  MixerClass mixer(loop);
  AddTracks(mixer, 16);
  while (mixer.WorkingStatus != MixerStatus_Idle) mixer.MyTimer_Timer();
  for (auto _ : state) {
    int32_t from = 0;
    int32_t to = 0;
    BoundedArray<int32_t> total{.Lower = 0};
    mixer.ExtractWavTotal(from, to, total);
    benchmark::DoNotOptimize(total.Items.data());
  }
}
BENCHMARK(BM_TotalExtract)->Unit(benchmark::kMillisecond);

// From the last task to status 3 at the timer's own cadence (50 ms a step while working, and up
// to 500 ms before the first step).
void BM_SixteenTracksToIdle(benchmark::State& state) {
  for (auto _ : state) {
    EventLoop loop;
    MixerClass mixer(loop);
    mixer.WorkingStatus = 0;
    AddTracks(mixer, 16);
    while (mixer.WorkingStatus != MixerStatus_Idle) {
      loop.DoEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}
BENCHMARK(BM_SixteenTracksToIdle)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
