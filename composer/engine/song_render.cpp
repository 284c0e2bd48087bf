// One render of the song's pieces.
#include "composer/engine/song_render.h"

#include <set>

#include "composer/engine/render_inputs.h"
#include "composer/engine/song_total.h"
#include "composer/engine/song_walk.h"

namespace songloom {

SongRender::SongRender(const SongType& song) : SongRender(song, RenderBudget()) {}

SongRender::SongRender(const SongType& song, RenderBudget budget) : song_(song), budget_(budget) {
  // The source waves the notes are prepared from are held while the render lasts.
  for (int32_t n = 1; n <= song.LoadedWaveCount; ++n) {
    budget_.Keep(Wave_HeldBytes(song.LoadedWaves[n].Wave));
  }
  ForEachTrack(song, [&](const TrackType& track) { budget_.Keep(Wave_HeldBytes(track.Wave)); });
  std::set<const void*> counted;  // the shared waves of notes, counted once
  ForEachTune(song, [&](const TrackType&, const TuneType& tune) {
    budget_.Keep(Wave_HeldBytes(tune.Wave));
    ForEachNote(tune, [&](const NoteType& note, NoteList list) {
      if (counted.insert(note.Wave.Identity()).second) {
        budget_.Keep(Wave_HeldBytes(note.Wave.Read()));
      }
      const int32_t default_source_stamp =
          list == NoteList::Blocks ? kBlockDefaultSourceStamp : kStepDefaultSourceStamp;
      if (Note_Inputs(note, default_source_stamp, song)
              .Matches(note.PreparedStamp, note.PreparedDigest)) {
        Remember(note);
      }
    });
  });
}

bool SongRender::TotalHeld() {
  if (!total_held_) {
    total_held_ = Song_TotalFits(song_);
    if (!*total_held_) ReportOutOfMemory("song's total");
  }
  return *total_held_;
}

void SongRender::ReportOutOfMemory(const std::string& part) {
  if (memory_reported_) return;
  memory_reported_ = true;
  Render_ReportSkipped(part, ErrorDescription(ErrorNumber::OutOfMemory));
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
  budget_.LetGo(wave);
}

void SongRender::LetGo(SharedWave& wave) {
  // A wave other notes still share stays held.
  if (!wave.Shared()) budget_.Release(Wave_HeldBytes(wave.Read()));
  wave = SharedWave();
}

}  // namespace songloom
