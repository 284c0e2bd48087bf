// One render of the song's pieces: what the song holds, counted against the render budget as a
// whole, and the prepared waves that equal notes share.
#pragma once

#include <map>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "composer/engine/output_format.h"
#include "composer/engine/render_guard.h"
#include "composer/engine/song.h"
#include "composer/engine/song_total.h"
#include "composer/engine/stamp_tally.h"
#include "wave_core/render_budget.h"

namespace songloom {

using namespace wavecore;

// Made for one render (a note, a pattern, a track, or every track in turn, brought up to date)
// and passed down through it; it holds no wave of its own. The composer and its mixing server
// share one budget, and the render counts both sides of it: at its start it counts every wave the
// song holds (source waves, prepared notes, patterns, tracks; a wave shared by notes once), what
// the mixing server holds of every track wave (Track_ServerBytes) and the total it hands out,
// and knows every note whose prepared wave is current. Each piece the render rebuilds lets go of
// its old wave first; every wave made on the way, working copies included, is taken from the
// budget before it is sized: one that would take what the render holds past the budget is
// refused with "Out of memory" before its memory is taken, that piece left silent until a later
// render finds room for it. A track wave is taken together with the server's copies of it; a
// track with a piece refused lets go of all its pieces, which stand as refused, so what it held
// is free for the tracks after it. Whatever the number of pieces refused, "Out of memory" is
// said once, and not again by later renders of the song until one has built a piece without a
// refusal (SongType::OutOfMemoryTold). A render that refused hands the memory it let go of back
// to the system when it ends.
class SongRender {
 public:
  // Held to the machine's render budget.
  explicit SongRender(const SongType& song);
  // Held to the given budget, beside whatever it counts already.
  SongRender(const SongType& song, RenderBudget budget);
  ~SongRender();
  SongRender(const SongRender&) = delete;
  SongRender& operator=(const SongRender&) = delete;

  const SongType& Song() const { return song_; }
  // The render's budget, for what is made of the song's waves beside them (the packed copy that
  // goes to the mixing server).
  RenderBudget& Budget() { return budget_; }
  // Reports that part was left out of the sound for want of memory, unless "Out of memory" has
  // been said already (by this render, or by an earlier one of the song, OutOfMemoryTold).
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
  // and once it comes whole the parts made of it are built again too.
  template <typename Held, typename Build>
  void Rebuild(Held& held, const std::string& part, const StampTally& inputs, int32_t& kept_sum,
               uint64_t& kept_digest, Build&& build) {
    bool for_memory = false;
    LetGo(held);
    ++built_;
    held = Render_OrElse(
        part, [&] { return std::forward<Build>(build)(budget_); },
        [this] {
          refused_ = true;
          return Wave_NewEmpty();
        },
        &song_.OutOfMemoryTold, &for_memory);
    if (for_memory) ++memory_refusals_;
    kept_sum = inputs.Sum;
    kept_digest = for_memory ? StampTally::kRefused : inputs.Digest();
  }

  // Pieces this render has left out for want of memory so far.
  int32_t MemoryRefusals() const { return memory_refusals_; }

  // Rebuilds the track's wave from `inputs` as Rebuild does, the mixing server's copies of it
  // (and the total's growth) taken from the budget with it. A track of which any piece was
  // refused for want of memory on the way is let go of whole (LetGoTrack).
  template <typename Build>
  void RebuildTrack(TrackType& track, const StampTally& inputs, Build&& build) {
    budget_.Release(Track_ServerBytes(track, track.Wave, song_));
    const int32_t refusals = memory_refusals_;
    Rebuild(track.Wave, "track \"" + track.Name + "\"", inputs, track.StampSum, track.StampDigest,
            [&](RenderBudget& budget) {
              WaveType wave = std::forward<Build>(build)(budget);
              HoldServerCopies(track, wave);
              return wave;
            });
    if (memory_refusals_ != refusals) LetGoTrack(track);
  }

  // Lets go of the track's wave, the mixing server's copies of it and every pattern and note of
  // it, and keeps them as refused: a track with a piece left out for want of memory is left out
  // whole, so what it held is free for the tracks after it and the next render tries it again.
  void LetGoTrack(TrackType& track);

 private:
  // Source, its stamp, pitch, side, volume, trim height, effect set, its stamp, bits, channels,
  // rate.
  using PreparedKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int32_t>;
  PreparedKey KeyOf(const NoteType& note) const;
  void LetGo(WaveType& wave);
  void LetGo(SharedWave& wave);
  // Takes what the mixing server will hold of the track's new wave, and the growth of its total,
  // from the budget; a refusal lets go of the wave and raises "Out of memory".
  void HoldServerCopies(const TrackType& track, WaveType& wave);

  const SongType& song_;
  RenderBudget budget_;
  int32_t built_ = 0;  // pieces rebuilt
  int32_t memory_refusals_ = 0;
  bool refused_ = false;  // a piece or the total refused
  // The song position the mixing server's total reaches, as counted in the budget.
  int64_t server_reach_ = 0;
  std::optional<bool> total_held_;
  std::map<PreparedKey, const NoteType*> prepared_;
};

}  // namespace songloom
