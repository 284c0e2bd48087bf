// The children's engine: its mix, MixWaveGroups, beside the wave core's Wave_Mix on sixteen
// one-minute stereo waves (the ratio of the two is the goal, at most 1.1); a typical song rendered
// cold and after painting (goals: 20 and 200 times faster than it plays); the pitch companion
// alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "kids/engine/pitch_shift.h"
#include "kids/engine/render.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_mixing.h"
#include "kids/engine/wave_records.h"
#include "wave_core/wave_mix.h"

using namespace totloom;

namespace {

// Times two mixers on the same sixteen tones, the rendering of a whole song, and a single pitch
// shift. The song benchmarks work through the global CurSong: MakeTypicalSong fills it and
// RenderSong leaves its result in SongWave. Those that render or shift pitch first create a
// Companion, which keeps the pitch library set until the benchmark returns.
constexpr int32_t kSeconds = 60;
constexpr int kWaves = 16;

// The step is the left channel's phase advance in radians per sample: 0.01 gives a cycle of about
// 628 samples, some 70 Hz at 44100. The right channel runs 1.5 times as fast, so the channels
// differ.
WaveType Tone(double step) {
  const int32_t length = kSeconds * 44100;
  WaveType wave;
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  for (int32_t i = 1; i <= length; ++i) {
    wave.Left[i] = static_cast<Sample>(std::sin(i * step) * 9000);
    wave.Right[i] = static_cast<Sample>(std::cos(i * step * 1.5) * 9000);
  }
  return wave;
}

NumberedArray<WaveType> Waves() {
  NumberedArray<WaveType> waves(kWaves);
  for (int w = 1; w <= kWaves; ++w) waves[w] = Tone(0.01 * w);
  return waves;
}

void BM_MixWaveGroups16Stereo(benchmark::State& state) {
  const NumberedArray<WaveType> waves = Waves();
  WaveRefs refs(kWaves);
  // The references point into waves, which must therefore outlive them and not be resized.
  for (int w = 1; w <= kWaves; ++w) refs[w] = &waves[w];
  NumberedArray<WavePlacementType> places(kWaves);
  // Each wave starts half a second after the one before; the sixteenth starts at sample 330750, or
  // 7.5 s, so the mix spans 67.5 s.
  for (int w = 1; w <= kWaves; ++w) places[w] = {.Offset = (w - 1) * 22050, .WaveNo = w};
  WaveType out;
  for (auto _ : state) {
    MixWaveGroups(refs, places, {}, 85, out);
    benchmark::DoNotOptimize(out.Left.data());
  }
  // Items are input samples over both channels, 84,672,000 per iteration, not the length of the
  // mix.
  state.SetItemsProcessed(state.iterations() * int64_t{kWaves} * kSeconds * 44100 * 2);
}
BENCHMARK(BM_MixWaveGroups16Stereo)->Unit(benchmark::kMillisecond);

void BM_WaveMix16Stereo(benchmark::State& state) {
  NumberedArray<WaveType> waves = Waves();
  NumberedArray<WavePlaceType> places(kWaves);
  // The same stagger as in the benchmark above, so that the two times can be compared.
  for (int w = 1; w <= kWaves; ++w) places[w] = {.Start = (w - 1) * 22050, .WaveNo = w};
  WaveType out;
  for (auto _ : state) {
    Wave_Mix(waves, places, 100, 0, 85, out, WaveFormat{});
    benchmark::DoNotOptimize(out.Left.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWaves} * kSeconds * 44100 * 2);
}
BENCHMARK(BM_WaveMix16Stereo)->Unit(benchmark::kMillisecond);

// Six music tracks painted on all 640 cells at tempo 320 (120 s), 16-step tunes of four
// different steps (beats of 0.5 to 1 s, pitches -5..7), and a 30 s audio track.
void MakeTypicalSong() {
  DefaultBeatWave = NewWave();
  NewSong();
  CurSong.TrackCount = 7;
  CurSong.Tracks.Redim(7);
  for (int32_t t = 1; t <= 7; ++t) InitTrack(t);
  CurSong.BeatCount = 4;
  CurSong.Beats.Redim(4);
  for (int32_t b = 1; b <= 4; ++b) {
    WaveType wave = Tone(0.02 * b);
    // Beats 1 to 4 get 22050, 29400, 36750 and 44100 samples. The one-minute tone is cut to fit,
    // its Length together with both channels.
    const int32_t length = 22050 + 7350 * (b - 1);
    wave.Length = length;
    wave.Left.RedimPreserve(length);
    wave.Right.RedimPreserve(length);
    CurSong.Beats[b] = BeatType{.Name = "b" + std::to_string(b), .Wave = wave, .Loaded = true};
  }
  for (int32_t t = 1; t <= 6; ++t) {
    KidsTrackType& track = CurSong.Tracks[t];
    for (int32_t c = 1; c <= 640; ++c) track.Cells[c] = kCellPainted;
    for (int32_t s = 1; s <= 16; s += 2) {
      KidsStepType& step = track.Tune.Steps[s];
      // Only odd steps are on, and the four kinds come round twice: step 7 has kind 3, so beat 4
      // at pitch 7, and step 9 is back at kind 0.
      const int32_t kind = (s / 2) % 4;
      step.On = 1;
      step.BeatNo = kind + 1;
      step.PitchShift = -5 + 4 * kind;
    }
  }
  KidsTrackType& audio = CurSong.Tracks[7];
  audio.Kind = kAudioTrack;
  audio.Audio = Tone(0.03);
  audio.Audio.Length = 30 * 44100;
  audio.Audio.Left.RedimPreserve(audio.Audio.Length);
  audio.Audio.Right.RedimPreserve(audio.Audio.Length);
  for (int32_t c = 1; c <= 640; ++c) audio.Cells[c] = kCellPainted;
}

struct Companion {
  Companion() : library(Soundhatch5Library_Load(SUITE_BIN_DIR "/libsoundhatch5.so")) {
    SetPitchLibrary(library.get());
  }
  // The pointer is cleared before the library member is destroyed, so the engine is not left
  // holding a dead library.
  ~Companion() { SetPitchLibrary(nullptr); }
  std::unique_ptr<PitchLibrary> library;
};

void BM_RenderSongCold(benchmark::State& state) {
  Companion companion;
  for (auto _ : state) {
    state.PauseTiming();
    // The song is built anew for each iteration, outside the timing, so that no render starts from
    // the song an earlier one left behind.
    MakeTypicalSong();
    state.ResumeTiming();
    RenderSong();
    benchmark::DoNotOptimize(CurSong.SongWave.Left.data());
  }
  // The song plays for 120 s, so a render taking 0.6 s shows as 200.
  state.counters["x_real_time"] = benchmark::Counter(
      120.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderSongCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSongAfterPainting(benchmark::State& state) {
  Companion companion;
  MakeTypicalSong();
  // This untimed first render is what sets the benchmark apart from the cold one: the loop then
  // clears just the ready flag and keeps the rest of the song as rendered.
  RenderSong();
  for (auto _ : state) {
    CurSong.SongWaveReady = false;
    RenderSong();
    benchmark::DoNotOptimize(CurSong.SongWave.Left.data());
  }
  state.counters["x_real_time"] = benchmark::Counter(
      120.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderSongAfterPainting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompanionOneSecondChannel(benchmark::State& state) {
  Companion companion;
  const WaveType wave = Tone(0.05);
  SampleArray out;
  int32_t count = 0;
  for (auto _ : state) {
    PitchShiftChannel(wave.Left, 44100, 44100, 16, 1.5f, 1.25f, out, count);
    benchmark::DoNotOptimize(out.data());
  }
  // An iteration counts as one second of one channel, so 5 ms per iteration shows as 200.
  state.counters["channel_seconds"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompanionOneSecondChannel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
