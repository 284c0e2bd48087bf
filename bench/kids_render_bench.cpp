// The children's renderer on the two tunes that once took minutes and gigabytes: a 64-step
// tune of a 5-s beat of the child's own, pitch +12, duration 200 % and every step at a volume of
// its own (2 to 65), and a 20,000-step tune of the default beat; each painted on the whole
// row and rendered as one track. Goals: a track in at most 2 s, and the heap's peak within 3x
// the track wave plus the track's own step waves (peak_x_out, steps_x_out beside it). Beside
// them, a song of 50 audio tracks of 5 s each on every cell at the slowest tempo, whose peak
// stays within 3x the song's wave; and a long tune of 64 steps on a 3-s beat, each at its own
// pitch, volume and duration, whose song renders in at most 3 s on all cores.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/heap_peak.h"
#include "bench/kids_bench_tune.h"
#include "kids/engine/pitch_shift.h"
#include "kids/engine/render.h"
#include "kids/engine/side_by_side.h"
#include "kids/engine/sine_wave.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_records.h"
#include "platform/memory_policy.h"

using namespace totloom;
using namespace songloom;

namespace {

// Memory is used as the children's composer uses it.
const bool kFreedMemoryKept = (platform::KeepFreedMemory(), true);

// One music track painted on every cell with a tune of `steps` steps, all on, of beat 1.
void MakeSong(int32_t steps, const WaveType& beat) {
  DefaultBeatWave = MakeSineWave();
  NewSong();
  CurSong.BeatCount = 1;
  CurSong.Beats.Redim(1);
  CurSong.Beats[1] = BeatType{.Name = "mine", .Wave = beat, .Loaded = true};
  KidsTrackType& track = CurSong.Tracks[1];
  for (int32_t c = 1; c <= CurSong.CellCount; ++c) track.Cells[c] = kCellPainted;
  KidsTuneType& tune = track.Tune;
  tune.StepCount = steps;
  tune.Steps.Redim(steps);
  for (int32_t s = 1; s <= steps; ++s) {
    KidsStepType& step = tune.Steps[s] = NewStep();
    step.On = 1;
  }
}

struct Companion {
  Companion() : library(Soundhatch5Library_Load(SUITE_BIN_DIR "/libsoundhatch5.so")) {
    SetPitchLibrary(library.get());
  }
  ~Companion() { SetPitchLibrary(nullptr); }
  std::unique_ptr<PitchLibrary> library;
};

uint64_t WaveBytes(const WaveType& wave) {
  return static_cast<uint64_t>(wave.Left.Upper() + wave.Right.Upper() + 2) * sizeof(Sample);
}

// Renders track 1 of the song `make` builds, cold, and counts the heap against its wave.
template <typename Make>
void RenderTrackCold(benchmark::State& state, Make make) {
  Companion companion;
  uint64_t peak_bytes = 0, out_bytes = 0, step_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    make();
    const uint64_t before = HeapPeak_InUse();
    HeapPeak_Reset();
    state.ResumeTiming();
    RenderTrack(1);
    state.PauseTiming();
    peak_bytes = HeapPeak_Most() - before;
    const KidsTrackType& track = CurSong.Tracks[1];
    out_bytes = WaveBytes(track.TrackWave);
    step_bytes = 0;
    for (int32_t s = 1; s <= track.Tune.StepCount; ++s) {
      step_bytes += WaveBytes(track.Tune.Steps[s].StepWave);
    }
    state.ResumeTiming();
  }
  HeapPeak_Count(state, out_bytes, peak_bytes, "steps_x_out", step_bytes);
}

void BM_Render64StepsOwnVolumes(benchmark::State& state) {
  const WaveType beat = VoiceBeat(5);
  RenderTrackCold(state, [&] {
    MakeSong(64, beat);
    for (int32_t s = 1; s <= 64; ++s) {
      KidsStepType& step = CurSong.Tracks[1].Tune.Steps[s];
      step.BeatNo = 1;
      step.Volume = s + 1;
      step.PitchShift = 12;
      step.Duration = 200;
    }
  });
}
BENCHMARK(BM_Render64StepsOwnVolumes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Render20000Steps(benchmark::State& state) {
  RenderTrackCold(state, [] { MakeSong(20000, NewWave()); });
}
BENCHMARK(BM_Render20000Steps)->Unit(benchmark::kMillisecond)->UseRealTime();

// A long tune as a child makes it in the tune editor: 64 steps of a 3-s beat of the child's own,
// every step at a pitch, volume and duration of its own, painted for 20 s, the song rendered
// cold with its stretches made one at a time (1) and on every core (0); goal: 3 s on all cores.
void BM_RenderLongTuneSong(benchmark::State& state) {
  Companion companion;
  SetSideBySideLimit(static_cast<int32_t>(state.range(0)));
  state.counters["workers"] = SideBySideLimit();
  const WaveType beat = VoiceBeat(3);
  for (auto _ : state) {
    state.PauseTiming();
    MakeSong(64, beat);
    CurSong.SongWaveReady = false;
    KidsTrackType& track = CurSong.Tracks[1];
    for (int32_t c = 108; c <= CurSong.CellCount; ++c) track.Cells[c] = 0;
    for (int32_t s = 1; s <= 64; ++s) {
      KidsStepType& step = track.Tune.Steps[s];
      step.BeatNo = 1;
      SetLongTuneStep(step, s);
    }
    state.ResumeTiming();
    RenderSong();
  }
  SetSideBySideLimit(0);
}
BENCHMARK(BM_RenderLongTuneSong)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void BM_RenderSong50AudioTracks(benchmark::State& state) {
  constexpr int32_t kTracks = 50;
  const WaveType audio = VoiceBeat(5);
  uint64_t peak_bytes = 0, out_bytes = 0, kept_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewSong();
    CurSong.SongWave = NewWave();
    CurSong.Tempo = 160;
    CurSong.TrackCount = kTracks;
    CurSong.Tracks.Redim(kTracks);
    for (int32_t t = 1; t <= kTracks; ++t) {
      InitTrack(t);
      KidsTrackType& track = CurSong.Tracks[t];
      track.Kind = kAudioTrack;
      track.Audio = audio;
      for (int32_t c = 1; c <= CurSong.CellCount; ++c) track.Cells[c] = kCellPainted;
    }
    const uint64_t before = HeapPeak_InUse();
    HeapPeak_Reset();
    state.ResumeTiming();
    RenderSong();
    state.PauseTiming();
    peak_bytes = HeapPeak_Most() - before;
    kept_bytes = HeapPeak_InUse() - before;
    out_bytes = WaveBytes(CurSong.SongWave);
    state.ResumeTiming();
  }
  HeapPeak_Count(state, out_bytes, peak_bytes, "kept_x_out", kept_bytes);
}
BENCHMARK(BM_RenderSong50AudioTracks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
