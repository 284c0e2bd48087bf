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
// refused with "Out of memory" before its memory is taken, that piece left silent. A track wave
// is taken together with the server's copies of it; a track refused lets go of all its pieces,
// which stand as never built, so what it held is free for the tracks after it. Whatever the
// number of pieces refused, "Out of memory" is said once, and not again by later renders of the
// song until one has built a piece without a refusal (SongType::OutOfMemoryTold). A render that
// refused hands the memory it let go of back to the system when it ends.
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

  // Replaces `held` (a WaveType or a SharedWave) by what build(budget) makes: the old wave is
  // let go first; build takes every wave it makes, its working copies included, from the budget
  // before it is sized, lets go of them when done, and returns its wave counted as held. A wave
  // beyond the budget, or a build that fails, leaves the part silent (an empty wave) and is
  // reported as a part left out of the sound.
  template <typename Held, typename Build>
  void Rebuild(Held& held, const std::string& part, Build&& build) {
    LetGo(held);
    ++built_;
    held = Render_OrElse(
        part,
        [&] {
          try {
            return std::forward<Build>(build)(budget_);
          } catch (const AppError& error) {
            if (error.Number == static_cast<int32_t>(ErrorNumber::OutOfMemory)) ++memory_refusals_;
            throw;
          } catch (const std::bad_alloc&) {
            ++memory_refusals_;
            throw;
          }
        },
        [this] {
          refused_ = true;
          return Wave_NewEmpty();
        },
        &memory_reported_);
  }

  // Pieces this render has left out for want of memory so far.
  int32_t MemoryRefusals() const { return memory_refusals_; }

  // Rebuilds the track's wave as Rebuild does, the mixing server's copies of it (and the total's
  // growth) taken from the budget with it. False when the track was refused for want of memory:
  // it is let go of whole (LetGoTrack).
  template <typename Build>
  bool RebuildTrack(TrackType& track, Build&& build) {
    budget_.Release(Track_ServerBytes(track, track.Wave, song_));
    const int32_t refusals = memory_refusals_;
    Rebuild(track.Wave, "track \"" + track.Name + "\"", [&](RenderBudget& budget) {
      WaveType wave = std::forward<Build>(build)(budget);
      HoldServerCopies(track, wave);
      return wave;
    });
    if (memory_refusals_ == refusals) return true;
    LetGoTrack(track);
    return false;
  }

  // Lets go of the track's wave, the mixing server's copies of it and every pattern and note of
  // it, and marks them never built: a track with a piece left out for want of memory is left out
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
  bool memory_reported_ = false;
  int32_t built_ = 0;  // pieces rebuilt
  int32_t memory_refusals_ = 0;
  bool refused_ = false;  // a piece or the total refused
  // The song position the mixing server's total reaches, as counted in the budget.
  int64_t server_reach_ = 0;
  std::optional<bool> total_held_;
  std::map<PreparedKey, const NoteType*> prepared_;
};

}  // namespace songloom
