// Preparing a block or a step.
#include "composer/engine/note_prepare.h"

#include <utility>

#include "composer/engine/effect_chain.h"
#include "composer/engine/output_format.h"
#include "composer/engine/render_inputs.h"
#include "platform/busy_pointer.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_convert.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pan.h"
#include "wave_core/wave_pitch.h"
#include "wave_core/wave_volume_trim.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// The wave a note's preparation works on: the source read where it lies until a step makes a
// wave of its own, which counts as held in the render's budget until the step after it replaces
// it or the preparation hands it on.
class WorkingWave {
 public:
  WorkingWave(const WaveType& source, RenderBudget& budget) : read_(&source), budget_(budget) {}
  ~WorkingWave() { budget_.LetGo(own_); }
  WorkingWave(const WorkingWave&) = delete;
  WorkingWave& operator=(const WorkingWave&) = delete;

  const WaveType& Read() const { return *read_; }
  bool IsOwn() const { return read_ == &own_; }
  // The wave of its own, counted as held; a copy of the source first when there is none.
  WaveType& Own() {
    if (!IsOwn()) Replace(Wave_HeldCopy(*read_, &budget_));
    return own_;
  }
  // A wave made counted in the budget takes the place of the one worked on, which is let go of.
  void Replace(WaveType made) {
    budget_.LetGo(own_);
    own_ = std::move(made);
    read_ = &own_;
  }
  // The wave worked on, still counted: the caller holds it now.
  WaveType Hand() {
    WaveType handed = std::move(Own());
    own_ = WaveType();
    return handed;
  }

 private:
  const WaveType* read_;
  RenderBudget& budget_;
  WaveType own_;
};

// The note's prepared wave, counted as held in the budget; every wave made on the way is taken
// from the budget before it is sized and let go of when the next step has replaced it.
WaveType Prepare(const NoteType& note, const SongType& song, RenderBudget& budget) {
  const bool cached = note.SourceNo >= 1 && note.SourceNo <= song.LoadedWaveCount;
  WaveType default_wave;
  if (!cached) {
    default_wave = Wave_LoadDefault();
    budget.Take(default_wave);
  }
  struct DefaultHeld {
    RenderBudget& Budget;
    WaveType& Wave;
    ~DefaultHeld() { Budget.LetGo(Wave); }
  } const default_held{.Budget = budget, .Wave = default_wave};

  WorkingWave work(cached ? song.LoadedWaves[note.SourceNo].Wave : default_wave, budget);
  if (work.Read().Compacted) {
    WaveHold hold(&budget, work.Read().Length, work.Read().Channels, work.Read().Bits);
    WaveType expanded = work.Read();
    Wave_Expand(expanded);
    hold.Keep(expanded);
    work.Replace(std::move(expanded));
  }
  if (work.Read().Length < 1) return Wave_HeldCopy(Wave_NewEmpty(), &budget);

  if (work.Read().Bits != OutBits || work.Read().SampleRate != OutSampleRate) {
    int32_t rate = OutSampleRate;
    int32_t bits = OutBits;
    work.Replace(Wave_ConvertFormat(work.Read(), rate, bits, &budget));
  }
  if (note.Pitch != 0) work.Replace(Wave_PitchShift(work.Read(), note.Pitch, &budget));
  // With mono output the mix ignores sides, so the note's is skipped too.
  if (OutChannels == 2 && note.Side != 0 && work.Read().Length > 0) {
    work.Replace(Wave_SetChannels(work.Read(), 2, &budget));
    work.Replace(Wave_Pan(work.Own(), note.Side, &budget));
  }
  if (work.Read().Length > 0) {
    if (const EffectSetType* set = RenderEffectSet(note.EffectSetNo, song)) {
      work.Replace(EffectSet_Apply(work.Hand(), *set, &budget));
    }
  }
  if (note.Volume != 100 || note.TrimHeight != 100) {
    // A wave of the preparation's own is scaled where it lies; the source is never changed.
    if (work.IsOwn()) {
      WaveType& own = work.Own();
      Wave_VolumeTrimInPlace(own, note.Volume, note.TrimHeight);
      // As a scaled copy, it holds no runs of an expanded source.
      own.LeftSegs.Clear();
      own.RightSegs.Clear();
      own.LeftSegCount = 0;
      own.RightSegCount = 0;
    } else {
      work.Replace(Wave_VolumeTrim(work.Read(), note.Volume, note.TrimHeight, &budget));
    }
  }
  return work.Hand();
}

void PrepareNote(NoteType& note, const char* part, int32_t default_source_stamp,
                 SongRender& render) {
  const SongType& song = render.Song();
  const StampTally inputs = Note_Inputs(note, default_source_stamp, song);
  if (inputs.Matches(note.PreparedStamp, note.PreparedDigest)) return;

  const BusyPointerScope busy;
  if (const NoteType* equal = render.EqualNote(note); equal != nullptr && equal != &note) {
    render.Share(note.Wave, equal->Wave);
    note.PreparedStamp = inputs.Sum;
    note.PreparedDigest = inputs.Digest();
  } else {
    render.Rebuild(note.Wave, part, inputs, note.PreparedStamp, note.PreparedDigest,
                   [&](RenderBudget& budget) { return Prepare(note, song, budget); });
  }
  render.Remember(note);
}

}  // namespace

void Note_PrepareWave(NoteType& block, SongRender& render) {
  PrepareNote(block, "block", kBlockDefaultSourceStamp, render);
}

void Step_PrepareWave(NoteType& step, SongRender& render) {
  PrepareNote(step, "step", kStepDefaultSourceStamp, render);
}

namespace {

// One note prepared on its own: a render (which counts the whole song) only when it is out of
// date, as a redraw asks for a note that is current far more often than not.
void PrepareOneNote(NoteType& note, const char* part, int32_t default_source_stamp,
                    const SongType& song) {
  const StampTally inputs = Note_Inputs(note, default_source_stamp, song);
  if (inputs.Matches(note.PreparedStamp, note.PreparedDigest)) return;
  SongRender render(song);
  PrepareNote(note, part, default_source_stamp, render);
}

}  // namespace

void Note_PrepareWave(NoteType& block, const SongType& song) {
  PrepareOneNote(block, "block", kBlockDefaultSourceStamp, song);
}

void Step_PrepareWave(NoteType& step, const SongType& song) {
  PrepareOneNote(step, "step", kStepDefaultSourceStamp, song);
}

}  // namespace songloom
