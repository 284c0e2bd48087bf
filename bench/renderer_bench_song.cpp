// The renderer benchmarks' song.
#include "bench/renderer_bench_song.h"

#include <cmath>

#include "composer/engine/effect_default.h"

namespace songloom {

namespace {

constexpr int32_t kTracks = 8;
constexpr int32_t kBlocks = 16;

// A drum-like hit: a falling tone that dies away over length samples, mono 16-bit 44100 Hz.
WaveType Hit(int32_t length, double step) {
  WaveType wave;
  wave.Channels = 1;
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(0);
  for (int32_t i = 1; i <= length; ++i) {
    const double fade = 1.0 - static_cast<double>(i) / length;
    wave.Left[i] = static_cast<Sample>(std::sin(i * step * fade) * 14000 * fade);
  }
  return wave;
}

EffectSetType SetOfTwo(int32_t which, int32_t stamp) {
  EffectSetType set;
  set.ChangeStamp = stamp;
  auto order = [](auto& effect, int32_t order_no) {
    effect.Active = 1;
    effect.OrderNo = order_no;
  };
  if (which % 2 == 0) {
    set.EqualizerCount = 1;
    set.Equalizers.Redim(1);
    Effect_DefaultEqualizer(set.Equalizers[1]);
    order(set.Equalizers[1], 1);
    set.EchoCount = 1;
    set.Echos.Redim(1);
    Effect_DefaultEcho(set.Echos[1]);
    order(set.Echos[1], 2);
  } else {
    set.VolPanCount = 1;
    set.VolPans.Redim(1);
    Effect_DefaultVolPan(set.VolPans[1]);
    order(set.VolPans[1], 2);
    set.ReverseCount = 1;
    set.Reverses.Redim(1);
    set.Reverses[1].Range = {10, 60};
    order(set.Reverses[1], 1);
  }
  return set;
}

}  // namespace

SongType RendererBenchSong() {
  SongType song;
  song.CycleTime = 3.0f;
  song.TicksPerCycle = 200;
  song.StepsPerCycle = 16;
  song.TickTime = 0.015f;
  song.TempoTickTime = 0.015f;
  song.Tempo = 100;

  song.LoadedWaveCount = 4;
  song.LoadedWaves.Redim(4);
  for (int32_t w = 1; w <= 4; ++w) {
    song.LoadedWaves[w].Wave = Hit(4410 * w, 0.02 * w);
    song.LoadedWaves[w].ChangeStamp = 100 + w;
  }
  song.EffectSetCount = 4;
  song.EffectSets.Redim(4);
  for (int32_t s = 1; s <= 4; ++s) song.EffectSets[s] = SetOfTwo(s, 300 + s);

  song.TrackCount = kTracks;
  song.Tracks.Redim(kTracks);
  for (int32_t t = 1; t <= kTracks; ++t) {
    TrackType& track = song.Tracks[t];
    track.Kind = TrackKind_BarCycle;
    track.ChangeStamp2 = 500 + t;
    track.StampSum = -1;
    track.TuneCount = 1;
    track.Tunes.Redim(1);
    TuneType& tune = track.Tunes[1];
    tune.TicksPerCycle = 200;
    tune.Repeats = kRendererBenchSeconds / 3;
    tune.Volume = 100;
    tune.TrimHeight = 80;
    tune.ChangeStamp = 700 + t;
    tune.BlockCount = kBlocks;
    tune.Blocks.Redim(kBlocks);
    for (int32_t b = 1; b <= kBlocks; ++b) {
      NoteType& block = tune.Blocks[b];
      block.SourceNo = 1 + (b + t) % 4;
      block.StartTick = (b - 1) * 200 / kBlocks;
      block.Pitch = (b * t) % 5 - 2;
      block.Volume = 100;
      block.Side = (b % 3 - 1) * 40;
      block.TrimHeight = 80;
      block.EffectSetNo = 1 + (b + 2 * t) % 4;
      block.PreparedStamp = -1;
    }
  }
  return song;
}

}  // namespace songloom
