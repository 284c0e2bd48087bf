// How long and in which colour the pattern grid draws a block.
#include "composer/cycle_editor/block_length.h"

#include <cmath>

#include "composer/engine/track_length.h"
#include "platform/numbers.h"

namespace songloom {

BlockLook BlockLength(const NoteType& Block, const SongType& song) {
  BlockLook look{.Colour = 0, .Ticks = 0};
  const int32_t s = Block.SourceNo;
  if (s >= 1 && s <= song.LoadedWaveCount) {
    const LoadedWaveType& entry = song.LoadedWaves[s];
    look.Colour = static_cast<BgrColor>(entry.Colour);
    const WaveType& wave = entry.Wave;
    // Drawn as long as it sounds: the song's ticks shorten with the tempo, the wave does not.
    if (wave.SampleRate > 0 && song.TempoTickTime != 0 && song.Tempo > 0) {
      const double ticks = Source_Ticks(wave, Block.Pitch, song);
      // A length beyond any grid is drawn as the longest the grid can place.
      look.Ticks =
          std::isfinite(ticks) && ticks < 1e8 ? static_cast<int32_t>(RoundEven(ticks)) : 100000000;
    }
  }
  if (look.Ticks == 0) look.Ticks = 1;
  return look;
}

}  // namespace songloom
