// One render of the song's pieces.
#include "composer/engine/song_render.h"

#include <set>

#include "composer/engine/render_inputs.h"

namespace songloom {

namespace {

// Every note of the pattern, blocks then steps, each with the stamp its default source counts.
template <typename Visit>
void ForEachNoteOf(const TuneType& tune, Visit visit) {
  for (int32_t i = 1; i <= tune.BlockCount; ++i) visit(tune.Blocks[i], kBlockDefaultSourceStamp);
  for (int32_t i = 1; i <= tune.StepCount; ++i) visit(tune.Steps[i], kStepDefaultSourceStamp);
}

}  // namespace

SongRender::SongRender(const SongType& song) : SongRender(song, RenderBudget()) {}

SongRender::SongRender(const SongType& song, RenderBudget budget) : song_(song), budget_(budget) {
  std::set<const void*> counted;  // the shared waves of notes, counted once
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    const TrackType& track = song.Tracks[t];
    budget_.Keep(Wave_HeldBytes(track.Wave));
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      const TuneType& tune = track.Tunes[p];
      budget_.Keep(Wave_HeldBytes(tune.Wave));
      ForEachNoteOf(tune, [&](const NoteType& note, int32_t default_source_stamp) {
        if (counted.insert(note.Wave.Identity()).second) {
          budget_.Keep(Wave_HeldBytes(note.Wave.Read()));
        }
        if (Note_Inputs(note, default_source_stamp, song)
                .Matches(note.PreparedStamp, note.PreparedDigest)) {
          Remember(note);
        }
      });
    }
  }
}

const NoteType* SongRender::EqualNote(const NoteType& note) const {
  const auto found = prepared_.find(KeyOf(note));
  return found == prepared_.end() ? nullptr : found->second;
}

void SongRender::Remember(const NoteType& note) {
  if (note.Wave.Read().Length >= 1) prepared_.emplace(KeyOf(note), &note);
}

SongRender::PreparedKey SongRender::KeyOf(const NoteType& note) const {
  // The default wave stands in for any source outside the cache, for blocks and steps alike.
  const bool cached = note.SourceNo >= 1 && note.SourceNo <= song_.LoadedWaveCount;
  const bool effects = RenderEffectSet(note.EffectSetNo, song_) != nullptr;
  return {cached ? note.SourceNo : 0,
          cached ? song_.LoadedWaves[note.SourceNo].ChangeStamp : 0,
          note.Pitch,
          OutChannels == 2 ? note.Side : 0,
          note.Volume,
          note.TrimHeight,
          effects ? note.EffectSetNo : 0,
          effects ? song_.EffectSets[note.EffectSetNo].ChangeStamp : 0,
          OutBits,
          OutChannels,
          OutSampleRate};
}

void SongRender::Share(SharedWave& held, const SharedWave& from) {
  LetGo(held);
  held = from;
}

void SongRender::LetGo(WaveType& wave) {
  budget_.Release(Wave_HeldBytes(wave));
  wave = WaveType();
}

void SongRender::LetGo(SharedWave& wave) {
  // A wave other notes still share stays held.
  if (!wave.Shared()) budget_.Release(Wave_HeldBytes(wave.Read()));
  wave = SharedWave();
}

}  // namespace songloom
