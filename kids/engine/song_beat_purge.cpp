// Tidying the song's beat list before a save.
#include <utility>
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/song_file.h"

namespace totloom {

namespace {

// Calls visit(step) for every step of every music track.
template <typename Visit>
void ForEachMusicStep(KidsSongType& song, Visit visit) {
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    if (track.Kind != kMusicTrack) continue;
    for (int32_t s = 1; s <= track.Tune.StepCount; ++s) visit(track.Tune.Steps[s]);
  }
}

}  // namespace

void PurgeSongBeats(KidsSongType& song) {
  const int32_t count = song.BeatCount;
  const auto at = [](int32_t b) { return static_cast<size_t>(b); };
  const auto in_list = [count](int32_t b) { return b >= 1 && b <= count; };

  // Each beat's first equal beat: a named beat equals a later one of the same name (letter case
  // not counted) and the same stamp.
  std::vector<int32_t> first(at(count) + 1);
  for (int32_t b = 1; b <= count; ++b) first[at(b)] = b;
  for (int32_t i = 1; i <= count; ++i) {
    if (first[at(i)] != i || song.Beats[i].Name.empty()) continue;
    for (int32_t j = i + 1; j <= count; ++j) {
      if (first[at(j)] == j && SameBeat(song.Beats[i], song.Beats[j])) first[at(j)] = i;
    }
  }

  std::vector<bool> used(at(count) + 1, false);
  ForEachMusicStep(song, [&](KidsStepType& step) {
    if (in_list(step.BeatNo)) used[at(first[at(step.BeatNo)])] = true;
  });
  std::vector<int32_t> kept_as(at(count) + 1, 0);
  int32_t kept = 0;
  for (int32_t b = 1; b <= count; ++b) {
    if (used[at(b)]) kept_as[at(b)] = ++kept;
  }
  if (kept == count) return;

  NumberedArray<BeatType> beats(kept);
  for (int32_t b = 1; b <= count; ++b) {
    if (used[at(b)]) beats[kept_as[at(b)]] = std::move(song.Beats[b]);
  }
  ForEachMusicStep(song, [&](KidsStepType& step) {
    if (in_list(step.BeatNo)) step.BeatNo = kept_as[at(first[at(step.BeatNo)])];
  });
  song.Beats = std::move(beats);
  song.BeatCount = kept;
}

}  // namespace totloom
