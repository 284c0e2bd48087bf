// Preparing a block or a step.
#include "composer/engine/note_prepare.h"

#include <utility>

#include "composer/engine/effect_chain.h"
#include "composer/engine/output_format.h"
#include "composer/engine/render_inputs.h"
#include "platform/busy_pointer.h"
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

WaveType SourceCopy(const NoteType& note, const SongType& song) {
  WaveType source = note.SourceNo >= 1 && note.SourceNo <= song.LoadedWaveCount
                        ? song.LoadedWaves[note.SourceNo].Wave
                        : Wave_LoadDefault();
  if (source.Compacted) Wave_Expand(source);
  return source;
}

WaveType Prepare(const NoteType& note, const SongType& song) {
  WaveType wave = SourceCopy(note, song);
  if (wave.Length < 1) return Wave_NewEmpty();

  if (wave.Bits != OutBits || wave.SampleRate != OutSampleRate) {
    int32_t rate = OutSampleRate;
    int32_t bits = OutBits;
    wave = Wave_ConvertFormat(wave, rate, bits);
  }
  if (note.Pitch != 0) wave = Wave_PitchShift(wave, note.Pitch);
  // With mono output the mix ignores sides, so the note's is skipped too.
  if (OutChannels == 2 && note.Side != 0 && wave.Length > 0) {
    wave = Wave_SetChannels(wave, 2);
    wave = Wave_Pan(wave, note.Side);
  }
  if (wave.Length > 0) {
    if (const EffectSetType* set = RenderEffectSet(note.EffectSetNo, song)) {
      wave = EffectSet_Apply(std::move(wave), *set);
    }
  }
  if (note.Volume != 100 || note.TrimHeight != 100) {
    wave = Wave_VolumeTrim(wave, note.Volume, note.TrimHeight);
  }
  return wave;
}

void PrepareNote(NoteType& note, const char* part, int32_t default_source_stamp,
                 SongRender& render) {
  const SongType& song = render.Song();
  const StampTally inputs = Note_Inputs(note, default_source_stamp, song);
  if (inputs.Matches(note.PreparedStamp, note.PreparedDigest)) return;

  const BusyPointerScope busy;
  if (const NoteType* equal = render.EqualNote(note); equal != nullptr && equal != &note) {
    render.Share(note.Wave, equal->Wave);
  } else {
    render.Rebuild(note.Wave, part, [&] { return Prepare(note, song); });
  }
  note.PreparedStamp = inputs.Sum;
  note.PreparedDigest = inputs.Digest();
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
