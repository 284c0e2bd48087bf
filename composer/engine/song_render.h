// One render of the song's pieces: what the song holds, counted against the render budget as a
// whole, and the prepared waves that equal notes share.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "composer/engine/output_format.h"
#include "composer/engine/render_guard.h"
#include "composer/engine/song.h"
#include "composer/engine/stamp_tally.h"
#include "wave_core/render_budget.h"

namespace songloom {

using namespace wavecore;

// Made for one render (a note, a pattern, a track, or every track in turn, brought up to date)
// and passed down through it; it holds no wave of its own. At its start it counts every wave the
// song holds (source waves, prepared notes, patterns, tracks; a wave shared by notes once) and
// knows every note whose prepared wave is current. Each piece the render rebuilds lets go of its
// old wave first; every wave made on the way, working copies included, is taken from the budget
// before it is sized: one that would take what the render holds past the budget is refused with
// "Out of memory" before its memory is taken, that piece left silent until a later render finds
// room for it. Whatever the number of pieces refused, the render reports "Out of memory" once.
class SongRender {
 public:
  // Held to the machine's render budget.
  explicit SongRender(const SongType& song);
  // Held to the given budget, beside whatever it counts already.
  SongRender(const SongType& song, RenderBudget budget);
  SongRender(const SongRender&) = delete;
  SongRender& operator=(const SongRender&) = delete;

  const SongType& Song() const { return song_; }
  // The render's budget, for what is made of the song's waves beside them (the packed copy that
  // goes to the mixing server).
  RenderBudget& Budget() { return budget_; }
  // Reports that part was left out of the sound for want of memory, unless the render has said
  // "Out of memory" already.
  void ReportOutOfMemory(const std::string& part);

  // Whether the song's total, as far as its layout tells before anything is built, can be held
  // (Song_TotalFits); the first time it cannot, "Out of memory" is reported for it.
  bool TotalHeld();

  // A note of the song whose prepared wave is current, holds samples and is what `note` would
  // prepare now: the same source and its stamp, pitch, side (with stereo output), volume, trim
  // height, effect set and its stamp, and output format. nullptr when there is none.
  const NoteType* EqualNote(const NoteType& note) const;
  // The note's prepared wave is current: notes that prepare the same may share it.
  void Remember(const NoteType& note);

  // Makes `held` share the wave of an equal note, letting go of its old wave first.
  void Share(SharedWave& held, const SharedWave& from);

  // Replaces `held` (a WaveType or a SharedWave) by what build(budget) makes from `inputs`, and
  // keeps their sum and digest in kept_sum and kept_digest: the old wave is let go first; build
  // takes every wave it makes, its working copies included, from the budget before it is sized,
  // lets go of them when done, and returns its wave counted as held. A wave beyond the budget,
  // or a build that fails, leaves the part silent (an empty wave) and is reported as a part left
  // out of the sound. A part refused for want of memory is silent for this render only: kept as
  // refused (StampTally::kRefused), it is never current, so every later render builds it again,
  // and once it comes whole the parts made of it are built again too. Refused again from the
  // same inputs, it has been told of already and is not reported again.
  template <typename Held, typename Build>
  void Rebuild(Held& held, const std::string& part, const StampTally& inputs, int32_t& kept_sum,
               uint64_t& kept_digest, Build&& build) {
    const bool refused_before = kept_digest == StampTally::kRefused && kept_sum == inputs.Sum;
    bool told = true;
    bool for_memory = false;
    LetGo(held);
    held = Render_OrElse(
        part, [&] { return std::forward<Build>(build)(budget_); }, [] { return Wave_NewEmpty(); },
        refused_before ? &told : &memory_reported_, &for_memory);
    kept_sum = inputs.Sum;
    kept_digest = for_memory ? StampTally::kRefused : inputs.Digest();
  }

 private:
  // Source, its stamp, pitch, side, volume, trim height, effect set, its stamp, bits, channels,
  // rate.
  using PreparedKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int32_t>;
  PreparedKey KeyOf(const NoteType& note) const;
  void LetGo(WaveType& wave);
  void LetGo(SharedWave& wave);

  const SongType& song_;
  RenderBudget budget_;
  bool memory_reported_ = false;
  std::optional<bool> total_held_;
  std::map<PreparedKey, const NoteType*> prepared_;
};

}  // namespace songloom
