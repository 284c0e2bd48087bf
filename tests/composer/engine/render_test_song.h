// Songs, notes and patterns for the renderer's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "composer/engine/song.h"
#include "tests/common/recording_busy_pointer.h"

using namespace songloom;

// An impulse: one mono 16-bit 44100 Hz sample of 10000, then three of 0. Prepared plainly and
// placed at Start, it sounds at position Start + 1 alone.
WaveType Impulse();

// A bell: a mono 16-bit 44100 Hz decaying tone of n samples.
WaveType Bell(int32_t n);

// A song of 3-second cycles of 200 ticks or 16 steps (TickTime and TempoTickTime 0.015) at the
// given tempo, with the waves in its source cache; entry i has the stamp 100 x i.
SongType RenderSong(std::vector<WaveType> sources, int32_t tempo = 100);

// A note that passes its source through unchanged (volume 100, trim height 100, centre, no
// effects) and has never been prepared. start is a block's start tick or a step's on flag.
NoteType PlainNote(int32_t source_no, int32_t start = 0);

// Forty blocks of source 1 (PlainNote), ticks_apart ticks apart; block b (0..39) set up by each.
std::vector<NoteType> FortyBlocks(int32_t ticks_apart,
                                  const std::function<void(NoteType&, int32_t)>& each);

// The song of a bar-cycle track "Bells" that plays once from tick 0: forty blocks of a bell of
// bell_samples samples at pitch -100, four ticks apart on one bar, each at a volume of its own
// from 61 to 100, as a user writes a slow peal.
SongType FortyBellsSong(int32_t bell_samples);

// A pattern whose mix changes nothing (volume 100, trim height 100, centre, one repeat of 200
// ticks, 16 steps per cycle) with these blocks and steps.
TuneType PlainTune(std::vector<NoteType> blocks, std::vector<NoteType> steps = {});

// The positions 1..Length at which the left channel is not 0.
std::vector<int32_t> SoundingPositions(const WaveType& wave);

// Output format 16 bits, stereo, 44100 Hz and a recording busy pointer for every test.
class RenderTest : public testing::Test {
 protected:
  void SetUp() override;
  RecordingBusyPointer busy_;
};
