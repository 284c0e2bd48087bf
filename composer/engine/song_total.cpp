// The song's total as its layout tells it.
#include "composer/engine/song_total.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "composer/engine/output_format.h"
#include "composer/engine/song_walk.h"
#include "composer/engine/track_mix.h"
#include "composer/engine/tune_build.h"
#include "mixer_server/mixer_interface.h"
#include "platform/app_error.h"
#include "platform/localserver/wire_format.h"
#include "wave_core/render_budget.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pack.h"

namespace songloom {

using namespace platform;
using namespace platform::localserver;
using namespace wavecore;

namespace {

bool IsCycle(const TrackType& track) {
  return track.Kind == TrackKind_BarCycle || track.Kind == TrackKind_StepCycle;
}

// The fewest samples a cycle's wave holds: its patterns that are not muted, each from its start.
int64_t Track_LeastLength(const TrackType& track, const SongType& song) {
  int64_t length = 0;
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    const TuneType& tune = track.Tunes[p];
    if (tune.Mute != 0) continue;
    length = std::max(length, int64_t{Tune_StartSample(tune, track.Kind, song)} +
                                  Tune_LeastLength(tune, track.Kind, song));
  }
  return length;
}

// Where the mixing server places a play position's first sample, before it is rounded.
double PlayAt(int32_t ticks, const SongType& song) {
  return blendrick::Tick_ToSample(song.TempoTickTime, ticks, OutSampleRate, song.Tempo);
}

// The same, rounded as the mixing server does; "Overflow" beyond 32 bits.
int64_t PlaySample(int32_t ticks, const SongType& song) {
  const double at = std::nearbyint(PlayAt(ticks, song));
  if (!(at >= 0 && at <= 2147483647.0)) throw AppError(ErrorNumber::Overflow);
  return static_cast<int64_t>(at);
}

// The first and the last play position of a track with play positions, in ticks (the last from
// 0, as the mixing server takes it).
std::pair<int32_t, int32_t> PlaySpan(const TrackType& track) {
  int32_t first = track.PlayPos[1].PosTicks;
  int32_t last = 0;
  for (int32_t i = 1; i <= track.PlayPosCount && i <= track.PlayPos.Upper(); ++i) {
    first = std::min(first, track.PlayPos[i].PosTicks);
    last = std::max(last, track.PlayPos[i].PosTicks);
  }
  return {first, last};
}

}  // namespace

uint64_t Track_ServerBytes(const TrackType& track, const WaveType& wave, const SongType& song) {
  const uint64_t copy = Wave_HeldBytes(wave);
  const int32_t count = std::min<int32_t>(track.PlayPosCount, track.PlayPos.Upper());
  if (count < 1 || wave.Length < 1) return copy;
  const auto [first, last] = PlaySpan(track);
  // The renderer keeps each covered stretch and the silent sample after it. The span is only a
  // bound here, so positions beyond 32 bits (which the total refuses) need no check.
  const double span = PlayAt(last, song) - PlayAt(first, song) + wave.Length + 1;
  int64_t kept = int64_t{count} * (int64_t{wave.Length} + 2);
  if (span >= 0 && span < static_cast<double>(kept)) kept = static_cast<int64_t>(span);
  return copy + Wave_CountedBytes(kept, OutChannels);
}

int64_t Track_ServerReach(const TrackType& track, const WaveType& wave, const SongType& song) {
  if (track.Active != 1 || track.PlayPosCount < 1 || wave.Length < 1) return 0;
  return PlaySample(PlaySpan(track).second, song) + wave.Length;
}

uint64_t Total_ServerBytes(int64_t length) {
  return length > 0 ? 2 * Wave_CountedBytes(length, OutChannels) : 0;
}

int64_t Song_TotalLeast(const SongType& song) {
  int64_t total = 0;
  ForEachTrack(song, [&](const TrackType& track) {
    if (track.Active != 1 || track.PlayPosCount < 1 || !IsCycle(track)) return;
    const int64_t length = Track_LeastLength(track, song);
    if (length < 1) return;
    // The track's first sample at its last play position.
    total = std::max(total, PlaySample(PlaySpan(track).second, song) + length);
  });
  return total;
}

uint64_t Song_LeastBytes(const SongType& song) {
  uint64_t bytes = 0;
  for (int32_t n = 1; n <= song.LoadedWaveCount; ++n) {
    bytes += Wave_HeldBytes(song.LoadedWaves[n].Wave);
  }
  ForEachTrack(song, [&](const TrackType& track) {
    if (!IsCycle(track)) return;
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      bytes += Wave_CountedBytes(Tune_LeastLength(track.Tunes[p], track.Kind, song), 1);
    }
    if (const int64_t length = Track_LeastLength(track, song); length > 0) {
      bytes += Wave_CountedBytes(length, 1);
    }
  });
  return bytes + Total_ServerBytes(Song_TotalLeast(song));
}

bool Song_TotalFits(const SongType& song) {
  int64_t length = 0;
  uint64_t bytes = 0;
  try {
    length = Song_TotalLeast(song);
    bytes = Song_LeastBytes(song);
  } catch (const AppError&) {
    return false;
  }
  const int64_t reply_bytes = (Wave_PackedLast(OutChannels, length) + 1) * int64_t{sizeof(int32_t)};
  const uint64_t budget = RenderBudget().Limit();
  return WaveFile_DataFits(length, OutChannels, OutBits) &&
         reply_bytes <= int64_t{FrameArrayRoom(ProcessFrameLimit())} &&
         (budget == 0 || bytes <= budget);
}

}  // namespace songloom
