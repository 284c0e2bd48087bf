// Building a pattern's wave from its prepared blocks or steps.
#include "composer/engine/tune_build.h"

#include <algorithm>
#include <map>
#include <vector>

#include "composer/engine/effect_chain.h"
#include "composer/engine/note_prepare.h"
#include "composer/engine/output_format.h"
#include "composer/engine/render_inputs.h"
#include "composer/engine/render_time.h"
#include "composer/engine/stamp_tally.h"
#include "platform/busy_pointer.h"
#include "platform/numbers.h"
#include "wave_core/wave_mix.h"
#include "wave_core/wave_volume_trim.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// One silent sample in the output format. Placed at the end of a pattern, it makes the mix as
// long as the pattern even when the last notes end early or are silent.
WaveType EndMarker() {
  WaveType marker = Wave_NewEmpty();
  marker.Length = 1;
  marker.Left.Redim(1);
  if (marker.Channels == 2) marker.Right.Redim(1);
  return marker;
}

// The notes a pattern of this kind is built from, by their numbers: a single file uses block 1,
// a bar cycle every block, a step cycle every step that is on.
std::vector<int32_t> NotesInUse(const TuneType& tune, int32_t kind) {
  std::vector<int32_t> numbers;
  switch (kind) {
    case TrackKind_SingleFile:
      if (tune.BlockCount >= 1) numbers.push_back(1);
      break;
    case TrackKind_BarCycle:
      for (int32_t i = 1; i <= tune.BlockCount; ++i) numbers.push_back(i);
      break;
    case TrackKind_StepCycle:
      for (int32_t i = 1; i <= tune.StepCount; ++i) {
        if (tune.Steps[i].On() == 1) numbers.push_back(i);
      }
      break;
    default:
      break;
  }
  return numbers;
}

NoteType& NoteOf(TuneType& tune, int32_t kind, int32_t number) {
  return kind == TrackKind_StepCycle ? tune.Steps[number] : tune.Blocks[number];
}

// The mix's working lists: the notes' prepared waves, read where they lie, and the end marker
// last, with the placements of each. A wave that notes share is listed once, so the mix brings
// it to the mix's channels and format once for all its placements. Holds the end marker itself,
// so it stays where it is made.
struct Layout {
  explicit Layout(size_t note_count) : Waves(static_cast<int64_t>(note_count) + 1) {}
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  WaveRefs Waves;
  int32_t WaveCount = 0;
  std::vector<WavePlaceType> Places;
  WaveType Marker = EndMarker();
  std::map<const WaveType*, int32_t> Listed;

  int32_t AddWave(const WaveType& wave) {
    const auto [at, added] = Listed.emplace(&wave, WaveCount + 1);
    if (added) Waves[++WaveCount] = &wave;
    return at->second;
  }
  void Place(int32_t start, int32_t wave_no) {
    Places.push_back(WavePlaceType{.Start = start, .WaveNo = wave_no});
  }
};

// Where a bar pattern's end marker lands: after its last repeat.
int32_t BarsEnd(const TuneType& tune, const SongType& song) {
  return BarTicks_ToSamples(int64_t{tune.Repeats} * tune.TicksPerCycle, song);
}

// A step lasts CycleTime / StepsPerCycle (single precision) at tempo 100.
double StepSeconds(const TuneType& tune, const SongType& song) {
  return song.CycleTime / static_cast<float>(tune.StepsPerCycle);
}

// Where a step pattern's end marker lands: after its last repeat.
int32_t StepsEnd(const TuneType& tune, const SongType& song) {
  const double end = StepSeconds(tune, song) * (static_cast<double>(tune.Repeats) * tune.StepCount);
  return CLng(end * (100.0 / song.Tempo) * OutSampleRate);
}

// Each block at its start tick in every repeat of the pattern's bar; the end marker after the
// last repeat.
void PlaceBars(const TuneType& tune, const std::vector<int32_t>& blocks, const SongType& song,
               Layout& layout) {
  for (const int32_t i : blocks) {
    const int32_t wave_no = layout.AddWave(tune.Blocks[i].Wave.Read());
    for (int32_t r = 1; r <= tune.Repeats; ++r) {
      const int64_t ticks = int64_t{r - 1} * tune.TicksPerCycle + int64_t{tune.Blocks[i].StartTick};
      layout.Place(BarTicks_ToSamples(ticks, song), wave_no);
    }
  }
  const int32_t marker = layout.AddWave(layout.Marker);
  layout.Place(BarsEnd(tune, song), marker);
}

// Each step that is on at its place in every repeat; the end marker after the last repeat.
void PlaceSteps(const TuneType& tune, const std::vector<int32_t>& steps, const SongType& song,
                Layout& layout) {
  const double st = StepSeconds(tune, song);
  const double tempo_factor = 100.0 / song.Tempo;
  for (const int32_t i : steps) {
    const int32_t wave_no = layout.AddWave(tune.Steps[i].Wave.Read());
    for (int32_t r = 1; r <= tune.Repeats; ++r) {
      const double seconds =
          st * (static_cast<double>(r - 1) * tune.StepCount) + st * static_cast<double>(i - 1);
      layout.Place(CLng(seconds * tempo_factor * OutSampleRate), wave_no);
    }
  }
  const int32_t marker = layout.AddWave(layout.Marker);
  layout.Place(StepsEnd(tune, song), marker);
}

// The pattern's wave, counted as held in the budget, as are its mix's copies while they last.
WaveType MixPattern(const TuneType& tune, int32_t kind, const std::vector<int32_t>& notes,
                    const SongType& song, RenderBudget& budget) {
  Layout layout(notes.size());
  if (kind == TrackKind_BarCycle) {
    PlaceBars(tune, notes, song, layout);
  } else {
    PlaceSteps(tune, notes, song, layout);
  }
  NumberedArray<WavePlaceType> places(static_cast<int64_t>(layout.Places.size()));
  std::copy(layout.Places.begin(), layout.Places.end(), places.begin() + 1);

  WaveType mix = Wave_NewEmpty();
  layout.Waves.RedimPreserve(layout.WaveCount);
  Wave_MixRefs(layout.Waves, places, tune.Volume, tune.Side, tune.TrimHeight, mix, &budget);
  const EffectSetType* set = mix.Length > 0 ? RenderEffectSet(tune.EffectSetNo, song) : nullptr;
  // Without effects the mix already lies within the trim height's bounds, which the second
  // clip computes alike, so it would copy the pattern sample for sample; a trim height below
  // 0 gives bounds that the two routines treat differently.
  if (set == nullptr && tune.TrimHeight >= 0) return mix;
  if (set != nullptr) mix = EffectSet_Apply(std::move(mix), *set, &budget);
  // The effects may have gone past the trim height: clip once more, in the mix's own memory.
  Wave_VolumeTrimInPlace(mix, 100, tune.TrimHeight);
  return mix;
}

}  // namespace

void Tune_BuildWave(TuneType& tune, int32_t kind, SongRender& render) {
  const SongType& song = render.Song();
  const std::vector<int32_t> notes = NotesInUse(tune, kind);
  StampTally inputs;
  inputs.Add(tune.ChangeStamp);
  inputs.Add(SetStamp(tune.EffectSetNo, song));
  inputs.Add(kind);
  for (const int32_t i : notes) {
    NoteType& note = NoteOf(tune, kind, i);
    if (kind == TrackKind_StepCycle) {
      Step_PrepareWave(note, render);
    } else {
      Note_PrepareWave(note, render);
    }
    inputs.AddBuilt(i, note.PreparedStamp, note.PreparedDigest);
  }
  if (inputs.Matches(tune.PreparedStamp, tune.PreparedDigest)) return;

  const BusyPointerScope busy;
  switch (kind) {
    case TrackKind_SingleFile:
      // The copy of a long block can fail for memory as a mix can.
      render.Rebuild(tune.Wave, "pattern", inputs, tune.PreparedStamp, tune.PreparedDigest,
                     [&](RenderBudget& budget) {
                       return Wave_HeldCopy(
                           notes.empty() ? Wave_NewEmpty() : tune.Blocks[1].Wave.Read(), &budget);
                     });
      break;
    case TrackKind_BarCycle:
    case TrackKind_StepCycle:
      render.Rebuild(
          tune.Wave, "pattern", inputs, tune.PreparedStamp, tune.PreparedDigest,
          [&](RenderBudget& budget) { return MixPattern(tune, kind, notes, song, budget); });
      break;
    default:
      render.Rebuild(tune.Wave, "pattern", inputs, tune.PreparedStamp, tune.PreparedDigest,
                     [](RenderBudget&) { return Wave_NewEmpty(); });
      break;
  }
}

void Tune_BuildWave(TuneType& tune, int32_t kind, const SongType& song) {
  SongRender render(song);
  Tune_BuildWave(tune, kind, render);
}

int64_t Tune_LeastLength(const TuneType& tune, int32_t kind, const SongType& song) {
  if (kind == TrackKind_StepCycle) return int64_t{StepsEnd(tune, song)} + 1;
  if (kind != TrackKind_BarCycle) return 0;
  int64_t least = int64_t{BarsEnd(tune, song)} + 1;
  if (tune.Repeats < 1) return least;
  // A block past the end of the bar sounds after the end marker: its last repeat's first sample.
  for (const int32_t i : NotesInUse(tune, kind)) {
    const int64_t ticks =
        int64_t{tune.Repeats - 1} * tune.TicksPerCycle + int64_t{tune.Blocks[i].StartTick};
    least = std::max(least, int64_t{BarTicks_ToSamples(ticks, song)} + 1);
  }
  return least;
}

}  // namespace songloom
