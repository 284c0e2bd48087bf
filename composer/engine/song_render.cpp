// One render of the song's pieces.
#include "composer/engine/song_render.h"

#include <algorithm>
#include <set>

#include "composer/engine/render_inputs.h"
#include "composer/engine/song_total.h"
#include "composer/engine/song_walk.h"
#include "platform/memory_policy.h"

namespace songloom {

SongRender::SongRender(const SongType& song) : SongRender(song, RenderBudget()) {}

SongRender::SongRender(const SongType& song, RenderBudget budget) : song_(song), budget_(budget) {
  // The source waves the notes are prepared from are held while the render lasts.
  for (int32_t n = 1; n <= song.LoadedWaveCount; ++n) {
    budget_.Keep(Wave_HeldBytes(song.LoadedWaves[n].Wave));
  }
  ForEachTrack(song, [&](const TrackType& track) {
    budget_.Keep(Wave_HeldBytes(track.Wave) + Track_ServerBytes(track, track.Wave, song));
    try {
      server_reach_ = std::max(server_reach_, Track_ServerReach(track, track.Wave, song));
    } catch (const AppError&) {
      // A track placed beyond 32 bits has no total; the song's total refuses it.
    }
  });
  budget_.Keep(Total_ServerBytes(server_reach_));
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

SongRender::~SongRender() {
  if (refused_) {
    // What the refused pieces let go of is handed back, so a refusal leaves the composer holding
    // no more than it holds for the song.
    HandBackFreedMemory();
  } else if (built_ > 0) {
    song_.OutOfMemoryTold = false;
  }
}

bool SongRender::TotalHeld() {
  if (!total_held_) {
    total_held_ = Song_TotalFits(song_);
    if (!*total_held_) ReportOutOfMemory("song's total");
  }
  return *total_held_;
}

void SongRender::ReportOutOfMemory(const std::string& part) {
  refused_ = true;
  if (song_.OutOfMemoryTold) return;
  song_.OutOfMemoryTold = true;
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

void SongRender::HoldServerCopies(const TrackType& track, WaveType& wave) {
  try {
    const int64_t reach = std::max(server_reach_, Track_ServerReach(track, wave, song_));
    budget_.TakeBytes(Track_ServerBytes(track, wave, song_) + Total_ServerBytes(reach) -
                      Total_ServerBytes(server_reach_));
    server_reach_ = reach;
  } catch (const AppError&) {
    budget_.LetGo(wave);
    throw;
  }
}

void SongRender::LetGoTrack(TrackType& track) {
  budget_.Release(Track_ServerBytes(track, track.Wave, song_));
  LetGo(track.Wave);
  track.StampDigest = StampTally::kRefused;
  std::set<const NoteType*> notes;
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    TuneType& tune = track.Tunes[p];
    LetGo(tune.Wave);
    tune.PreparedDigest = StampTally::kRefused;
    ForEachNote(tune, [&](NoteType& note) {
      notes.insert(&note);
      LetGo(note.Wave);
      note.PreparedDigest = StampTally::kRefused;
    });
  }
  std::erase_if(prepared_, [&](const auto& entry) { return notes.contains(entry.second); });
}

void SongRender::LetGo(SharedWave& wave) {
  // A wave other notes still share stays held.
  if (!wave.Shared()) budget_.Release(Wave_HeldBytes(wave.Read()));
  wave = SharedWave();
}

}  // namespace songloom
