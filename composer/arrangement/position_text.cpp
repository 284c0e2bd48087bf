// Texts of places on the song's time line.
#include "composer/arrangement/position_text.h"

#include <algorithm>
#include <cmath>

#include "composer/engine/song.h"
#include "mixer_server/mixer_interface.h"
#include "platform/text.h"

namespace songloom {

// Builds the texts from ticks and seconds and works out how long they can get for a song.
// BeatTickText and PlayPosText both put their additions behind CycleTickText, so a change to its
// form shows in both. LongestPositionTexts writes its cycle part itself, with the largest
// remainder, and has to keep to the same form.
std::string CycleTickText(int64_t Tick, int32_t TicksPerCycle) {
  const int64_t cycle = std::max<int64_t>(TicksPerCycle, 1);
  int64_t cycles = Tick / cycle;
  // Whole cycles rounded down, also before the song's start.
  if (Tick % cycle != 0 && Tick < 0) cycles -= 1;
  return std::to_string(cycles) + ":" + std::to_string(Tick - cycles * cycle);
}

std::string BeatTickText(int64_t Tick, int32_t TicksPerCycle) {
  return CycleTickText(Tick, TicksPerCycle) + ", (" + std::to_string(Tick) + ")";
}

std::string MinSecText(float Seconds) {
  // Infinity and NaN must go before the cast to int64_t below, which is undefined for them.
  if (!std::isfinite(Seconds)) Seconds = 0;
  // Rounding down keeps the seconds from going negative: -5 s is minute -1 and 55 s.
  const float minutes = std::floor(Seconds / 60.0f);
  const float rest = Seconds - 60.0f * minutes;
  return std::to_string(static_cast<int64_t>(minutes)) + ":" +
         platform::FormatNumber(rest, "00.00");
}

std::string PlayPosText(int64_t Tick, int32_t TicksPerCycle, int32_t Volume, int32_t Side) {
  return CycleTickText(Tick, TicksPerCycle) + "/" + std::to_string(Volume) + ", " +
         std::to_string(Side);
}

PositionTexts LongestPositionTexts(const SongType& Song) {
  const auto longer = [](const std::string& a, const std::string& b) {
    return b.size() > a.size() ? b : a;
  };
  int64_t last = std::max<int64_t>(Song.TotalTicks, 0);
  std::string volume = "2000";
  std::string side = "-100";
  for (int64_t t = 1; t <= Song.Tracks.Upper(); ++t) {
    const TrackType& track = Song.Tracks[t];
    // Starts at entry 0, so the track's defaults count towards the longest volume and side too.
    for (int64_t b = 0; b <= track.PlayPos.Upper(); ++b) {
      last = std::max<int64_t>(last, track.PlayPos[b].PosTicks);
      volume = longer(volume, std::to_string(track.PlayPos[b].Volume));
      side = longer(side, std::to_string(track.PlayPos[b].Side));
    }
  }
  // The most cycles with the most ticks left over.
  const int64_t cycle = std::max<int32_t>(Song.TicksPerCycle, 1);
  // Not the text of one real tick: at 200 ticks a cycle a last tick of 650 gives "3:199", longer
  // than its own "3:50". In a song shorter than a cycle the last tick limits the remainder, so 120
  // gives "0:120".
  const std::string cycle_tick =
      std::to_string(last / cycle) + ":" + std::to_string(std::min(cycle - 1, last));
  const auto seconds =
      static_cast<float>(blendrick::Tick_ToSeconds(Song.TempoTickTime, last, Song.Tempo));
  return {.BeatTick = cycle_tick + ", (" + std::to_string(last) + ")",
          .MinSec = MinSecText(seconds),
          .PlayPos = cycle_tick + "/" + volume + ", " + side};
}

}  // namespace songloom
