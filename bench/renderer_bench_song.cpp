// The renderer benchmarks' song.
#include "bench/renderer_bench_song.h"

#include <cmath>

#include "composer/engine/effect_default.h"

namespace songloom {

namespace {

// BM_RenderAfterOneBlockEdit edits block 5 of track 3, so these two counts must not fall below 3
// and 5.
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
    // Reaches 0 at i = length, so the last sample is silent and the hit ends without a click.
    const double fade = 1.0 - static_cast<double>(i) / length;
    wave.Left[i] = static_cast<Sample>(std::sin(i * step * fade) * 14000 * fade);
  }
  return wave;
}

// An even number gives equalizer then echo, an odd one reverse then volume and pan; the stamp must
// differ from set to set.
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

// The song's timing (3-second cycles of 200 ticks or 16 steps, tempo 100), its four source
// waves and its four effect sets of two effects each.
SongType BenchSongBase() {
  SongType song;
  song.CycleTime = 3.0f;
  song.TicksPerCycle = 200;
  song.StepsPerCycle = 16;
  // 3 seconds / 200 ticks; it has to follow CycleTime and TicksPerCycle when they change.
  song.TickTime = 0.015f;
  song.TempoTickTime = 0.015f;
  song.Tempo = 100;

  song.LoadedWaveCount = 4;
  song.LoadedWaves.Redim(4);
  for (int32_t w = 1; w <= 4; ++w) {
    // Lengths run from 0.1 to 0.4 s, each with a tone of its own. Stamps keep to a hundred per
    // kind: waves 101 up, sets 301 up, tracks 501 up, patterns 701 up.
    song.LoadedWaves[w].Wave = Hit(4410 * w, 0.02 * w);
    song.LoadedWaves[w].ChangeStamp = 100 + w;
  }
  song.EffectSetCount = 4;
  song.EffectSets.Redim(4);
  for (int32_t s = 1; s <= 4; ++s) song.EffectSets[s] = SetOfTwo(s, 300 + s);
  return song;
}

// The caller must still fill each of the patterns made here. StampSum starts at -1, below every
// stamp set in these songs.
TrackType CycleTrack(int32_t kind, int32_t t, int32_t patterns) {
  TrackType track;
  track.Kind = static_cast<uint8_t>(kind);
  track.ChangeStamp2 = 500 + t;
  track.StampSum = -1;
  track.TuneCount = patterns;
  track.Tunes.Redim(patterns);
  return track;
}

TuneType Pattern(int32_t stamp) {
  TuneType tune;
  tune.Volume = 100;
  tune.TrimHeight = 80;
  tune.ChangeStamp = stamp;
  return tune;
}

// start_or_on lands in StartTick either way: bar patterns pass a tick, step patterns pass 1 for on
// and 0 for off.
NoteType Note(int32_t source_no, int32_t start_or_on, int32_t pitch, int32_t set_no) {
  NoteType note;
  note.SourceNo = source_no;
  note.StartTick = start_or_on;
  note.Pitch = pitch;
  note.Volume = 100;
  note.TrimHeight = 80;
  note.EffectSetNo = set_no;
  note.PreparedStamp = -1;
  return note;
}

// One pattern of 16 blocks spread evenly over its bar, repeated.
TuneType BarPattern(int32_t t, int32_t ticks, int32_t repeats) {
  TuneType tune = Pattern(700 + t);
  tune.TicksPerCycle = ticks;
  tune.Repeats = repeats;
  tune.BlockCount = kBlocks;
  tune.Blocks.Redim(kBlocks);
  for (int32_t b = 1; b <= kBlocks; ++b) {
    NoteType& block = tune.Blocks[b];
    // Multiplying before dividing keeps the spread even where 16 does not divide the bar: with 200
    // ticks the starts are 0, 12, 25 up to 187. The remainders vary source and set over 1 to 4 and
    // pitch over -2 to 2; block 1 of track 1 gets source 3, pitch -1 and set 4.
    block = Note(1 + (b + t) % 4, (b - 1) * ticks / kBlocks, (b * t) % 5 - 2, 1 + (b + 2 * t) % 4);
    block.Side = (b % 3 - 1) * 40;
  }
  return tune;
}

}  // namespace

SongType RendererBenchSong() {
  SongType song = BenchSongBase();
  song.TrackCount = kTracks;
  song.Tracks.Redim(kTracks);
  for (int32_t t = 1; t <= kTracks; ++t) {
    TrackType& track = song.Tracks[t] = CycleTrack(TrackKind_BarCycle, t, 1);
    // 180 / 3 = 60 repeats of the 3-second bar.
    track.Tunes[1] = BarPattern(t, 200, kRendererBenchSeconds / 3);
  }
  return song;
}

SongType LongBenchSong() {
  SongType song = BenchSongBase();
  song.TrackCount = kTracks;
  song.Tracks.Redim(kTracks);
  for (int32_t t = 1; t <= kTracks; ++t) {
    const bool second = t % 2 == 0;
    TrackType& track = song.Tracks[t] = CycleTrack(TrackKind_BarCycle, t, second ? 2 : 1);
    // 20 repeats of a 30-second bar.
    track.Tunes[1] = BarPattern(t, 2000, 20);
    // Sets 1 and 3: volume and pan, and reverse.
    if (t % 4 == 1) track.Tunes[1].EffectSetNo = 1;
    // The second pattern waits 10000 * 0.015 = 150 s and plays 5 * 30 = 150 s, so it ends inside
    // the first one's 600 s. Adding 20 to t keeps its stamp clear of the first patterns' 701 to
    // 708.
    if (second) {
      track.Tunes[2] = BarPattern(t + 20, 2000, 5);
      track.Tunes[2].StartTicks = 10000;
      track.Tunes[2].EffectSetNo = 3;
    }
  }
  return song;
}

SongType DelayedBenchSong() {
  SongType song = BenchSongBase();
  constexpr int32_t kStepTracks = 4;
  constexpr int32_t kSteps = 16;
  song.TrackCount = kStepTracks;
  song.Tracks.Redim(kStepTracks);
  for (int32_t t = 1; t <= kStepTracks; ++t) {
    TrackType& track = song.Tracks[t] = CycleTrack(TrackKind_StepCycle, t, 2);
    for (int32_t p = 1; p <= 2; ++p) {
      TuneType& tune = track.Tunes[p] = Pattern(700 + 10 * t + p);
      tune.StepsPerCycle = kSteps;
      tune.StepCount = kSteps;
      tune.Repeats = 4;
      // Pattern 1 sounds for 4 * 3 = 12 s, while pattern 2 begins at 187.5 s and ends at 199.5 s,
      // so most of the track is silence.
      tune.StartSteps = p == 2 ? 1000 : 0;
      tune.Steps.Redim(kSteps);
      for (int32_t i = 1; i <= kSteps; ++i) {
        tune.Steps[i] = Note(1 + (i + t + p) % 4, i % 2, (i * t) % 5 - 2, 1 + (i + p) % 4);
      }
    }
  }
  return song;
}

SongType PitchedBlocksBenchSong() {
  constexpr int32_t kBells = 40;
  SongType song = BenchSongBase();
  // Replaces the 0.1-second source 1 with one second of sound; the other three sources stay loaded
  // but no block uses them.
  song.LoadedWaves[1].Wave = Hit(44100, 0.06);
  song.TrackCount = 1;
  song.Tracks.Redim(1);
  TrackType& track = song.Tracks[1] = CycleTrack(TrackKind_BarCycle, 1, 1);
  TuneType& tune = track.Tunes[1] = Pattern(701);
  tune.TicksPerCycle = 200;
  tune.Repeats = 1;
  tune.BlockCount = kBells;
  tune.Blocks.Redim(kBells);
  // Starts run from tick 0 to 195, 75 ms apart and inside the 200-tick bar. Source, pitch and
  // volume are equal so that the blocks can share one prepared wave; BM_BudgetedBellsMemory then
  // gives each its own volume.
  for (int32_t b = 1; b <= kBells; ++b) tune.Blocks[b] = Note(1, 5 * (b - 1), -100, 0);
  return song;
}

}  // namespace songloom
