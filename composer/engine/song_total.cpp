// The song's total as its layout tells it.
#include "composer/engine/song_total.h"

#include <algorithm>
#include <cmath>

#include "composer/engine/output_format.h"
#include "composer/engine/song_walk.h"
#include "composer/engine/track_mix.h"
#include "composer/engine/tune_build.h"
#include "mixer_server/mixer_interface.h"
#include "platform/app_error.h"
#include "platform/localserver/wire_format.h"
#include "wave_core/wave_budget.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pack.h"

namespace songloom {

using namespace platform;
using namespace platform::localserver;
using namespace wavecore;

int64_t Song_TotalLeast(const SongType& song) {
  int64_t total = 0;
  ForEachTrack(song, [&](const TrackType& track) {
    if (track.Active != 1 || track.PlayPosCount < 1) return;
    if (track.Kind != TrackKind_BarCycle && track.Kind != TrackKind_StepCycle) return;
    int64_t length = 0;
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      const TuneType& tune = track.Tunes[p];
      if (tune.Mute != 0) continue;
      length = std::max(length, int64_t{Tune_StartSample(tune, track.Kind, song)} +
                                    Tune_LeastLength(tune, track.Kind, song));
    }
    if (length < 1) return;
    int32_t last = 0;
    for (int32_t i = 1; i <= track.PlayPosCount && i <= track.PlayPos.Upper(); ++i) {
      last = std::max(last, track.PlayPos[i].PosTicks);
    }
    // Where the mixing server places the track's first sample at its last play position.
    const double at = std::nearbyint(
        blendrick::Tick_ToSample(song.TempoTickTime, last, OutSampleRate, song.Tempo));
    if (!(at >= 0 && at <= 2147483647.0)) throw AppError(ErrorNumber::Overflow);
    total = std::max(total, static_cast<int64_t>(at) + length);
  });
  return total;
}

bool Song_TotalFits(const SongType& song) {
  int64_t length = 0;
  try {
    length = Song_TotalLeast(song);
  } catch (const AppError&) {
    return false;
  }
  const int64_t reply_bytes = (Wave_PackedLast(OutChannels, length) + 1) * int64_t{sizeof(int32_t)};
  return WaveFile_DataFits(length, OutChannels, OutBits) &&
         reply_bytes <= int64_t{FrameArrayRoom(ProcessFrameLimit())} &&
         Wave_FitsBudget(length, OutChannels, OutBits, 2 * sizeof(Sample), Wave_BudgetMemory());
}

}  // namespace songloom
