// How long and in which colour the grid draws a block.
#include "composer/cycle_editor/block_length.h"

#include <gtest/gtest.h>

using namespace songloom;

namespace {

// Ticks of 0.015 s at the tempo; source 1 lasts one second, source 2 has sample rate 0.
SongType SongOfTwoSources(int32_t tempo) {
  SongType song;
  song.TickTime = 0.015f;
  song.TempoTickTime = 0.015f;
  song.Tempo = tempo;
  song.LoadedWaves.Redim(2);
  song.LoadedWaveCount = 2;
  song.LoadedWaves[1].Wave.SampleRate = 44100;
  song.LoadedWaves[1].Wave.Length = 44100;
  song.LoadedWaves[1].Colour = 0x123456;
  song.LoadedWaves[2].Colour = 0x00FF00;
  return song;
}

TEST(BlockLength, SourceDurationShiftedByPitchInTicks) {
  const SongType song = SongOfTwoSources(100);
  struct Case {
    int32_t source;
    int32_t pitch;
    BgrColor colour;
    int32_t ticks;
  };
  const Case cases[] = {
      {.source = 1, .pitch = 0, .colour = 0x123456, .ticks = 67},
      {.source = 1, .pitch = 12, .colour = 0x123456, .ticks = 33},
      {.source = 1, .pitch = -12, .colour = 0x123456, .ticks = 133},
      {.source = 0, .pitch = -30, .colour = 0, .ticks = 1},
      {.source = 2, .pitch = 0, .colour = 0x00FF00, .ticks = 1},
      {.source = -3, .pitch = 0, .colour = 0, .ticks = 1},
      {.source = 3, .pitch = 0, .colour = 0, .ticks = 1},
  };
  for (const Case& c : cases) {
    const BlockLook look = BlockLength(NoteType{.SourceNo = c.source, .Pitch = c.pitch}, song);
    EXPECT_EQ(look.Colour, c.colour) << c.source << " " << c.pitch;
    EXPECT_EQ(look.Ticks, c.ticks) << c.source << " " << c.pitch;
  }
}

// The grid's ticks go by faster at a higher tempo while the wave keeps its own speed: a block
// is drawn over the ticks it sounds through.
TEST(BlockLength, AtAnotherTempoTheWaveSpansTheTicksItSoundsThrough) {
  const struct {
    int32_t tempo;
    int32_t ticks;
  } cases[] = {
      {.tempo = 50, .ticks = 33}, {.tempo = 150, .ticks = 100}, {.tempo = 200, .ticks = 133}};
  for (const auto& c : cases) {
    EXPECT_EQ(BlockLength(NoteType{.SourceNo = 1}, SongOfTwoSources(c.tempo)).Ticks, c.ticks)
        << c.tempo;
  }
}

}  // namespace
