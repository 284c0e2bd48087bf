// One render of the song's pieces: equal notes share one prepared wave, and what the song holds
// together is held to the render budget, with one message when it is passed.
#include "composer/engine/song_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "composer/engine/track_mix.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/engine/render_test_song.h"

using namespace wavecore;
using namespace songloom;

namespace {

using SongRenderTest = RenderTest;

// A mono ramp of n samples, distinct for each first value.
WaveType Ramp(int32_t n, Sample first) {
  std::vector<Sample> samples(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) samples[size_t(i)] = static_cast<Sample>(first + i % 1000);
  return MakeWave(samples);
}

TrackType BarTrack(std::vector<TuneType> tunes) {
  TrackType track;
  track.Kind = TrackKind_BarCycle;
  track.Name = "T";
  track.StampSum = -1;
  track.TuneCount = static_cast<int32_t>(tunes.size());
  track.Tunes.Redim(track.TuneCount);
  for (int32_t p = 1; p <= track.TuneCount; ++p) track.Tunes[p] = tunes[size_t(p - 1)];
  return track;
}

// Forty blocks of one source at one pitch, five ticks apart.
TuneType FortyPitchedBlocks(int32_t pitch) {
  std::vector<NoteType> blocks;
  for (int32_t b = 0; b < 40; ++b) {
    NoteType block = PlainNote(1, 5 * b);
    block.Pitch = pitch;
    blocks.push_back(block);
  }
  return PlainTune(blocks);
}

std::set<const void*> WavesOf(const TuneType& tune) {
  std::set<const void*> waves;
  for (int32_t b = 1; b <= tune.BlockCount; ++b) waves.insert(tune.Blocks[b].Wave.Identity());
  return waves;
}

TEST_F(SongRenderTest, EqualNotesShareOnePreparedWaveUntilOneIsChanged) {
  SongType song = RenderSong({Ramp(4410, 100)});
  song.TrackCount = 2;
  song.Tracks.Redim(2);
  song.Tracks[1] = BarTrack({FortyPitchedBlocks(-12)});
  song.Tracks[2] = BarTrack({FortyPitchedBlocks(-12)});
  TuneType& first = song.Tracks[1].Tunes[1];
  Track_MixOutput(song.Tracks[1], song);
  ASSERT_EQ(WavesOf(first).size(), 1u);
  const WaveType shared = first.Blocks[1].Wave.Read();
  EXPECT_GT(shared.Length, 8800);  // an octave down: twice as long

  // Another track's equal blocks, in a render of their own, share the wave the song holds.
  Track_MixOutput(song.Tracks[2], song);
  EXPECT_EQ(WavesOf(song.Tracks[2].Tunes[1]), WavesOf(first));

  // A block changed gets a wave of its own; changed back, it shares again.
  NoteType& seventh = first.Blocks[7];
  seventh.Pitch = -11;
  seventh.ChangeStamp += 1;
  Track_MixOutput(song.Tracks[1], song);
  EXPECT_EQ(WavesOf(first).size(), 2u);
  EXPECT_NE(seventh.Wave, first.Blocks[1].Wave);
  EXPECT_LT(seventh.Wave.Read().Length, shared.Length);
  EXPECT_EQ(first.Blocks[8].Wave.Identity(), first.Blocks[1].Wave.Identity());
  seventh.Pitch = -12;
  seventh.ChangeStamp += 1;
  Track_MixOutput(song.Tracks[1], song);
  EXPECT_EQ(WavesOf(first).size(), 1u);

  // What the blocks share is what each prepares on its own.
  NoteType apart = first.Blocks[3];
  apart.PreparedStamp = -1;
  TrackType lone = BarTrack({PlainTune({apart})});
  Track_MixOutput(lone, RenderSong({Ramp(4410, 100)}));
  EXPECT_EQ(lone.Tunes[1].Blocks[1].Wave.Read(), shared);

  // Notes that differ in anything their preparation reads do not share.
  NoteType panned = first.Blocks[2];
  panned.Side = 30;
  panned.ChangeStamp += 1;
  first.Blocks[2] = panned;
  Track_MixOutput(song.Tracks[1], song);
  EXPECT_EQ(WavesOf(first).size(), 2u);
}

// The bytes of the waves the song's tracks, patterns and notes hold, a shared one once.
uint64_t SongHolds(const SongType& song) {
  std::set<const void*> counted;
  uint64_t bytes = 0;
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    const TrackType& track = song.Tracks[t];
    bytes += Wave_HeldBytes(track.Wave);
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      bytes += Wave_HeldBytes(track.Tunes[p].Wave);
      for (int32_t b = 1; b <= track.Tunes[p].BlockCount; ++b) {
        const SharedWave& wave = track.Tunes[p].Blocks[b].Wave;
        if (counted.insert(wave.Identity()).second) bytes += Wave_HeldBytes(wave.Read());
      }
    }
  }
  return bytes;
}

// Three patterns of a second of sound each, one block each, in one track.
SongType ThreePatternSong(int32_t tracks) {
  SongType song = RenderSong({Ramp(44100, 100), Ramp(44100, 2000), Ramp(44100, 4000)});
  song.TrackCount = tracks;
  song.Tracks.Redim(tracks);
  for (int32_t t = 1; t <= tracks; ++t) {
    song.Tracks[t] = BarTrack(
        {PlainTune({PlainNote(1, 0)}), PlainTune({PlainNote(2, 0)}), PlainTune({PlainNote(3, 0)})});
    for (int32_t p = 1; p <= 3; ++p) song.Tracks[t].Tunes[p].Blocks[1].Pitch = t;
  }
  return song;
}

// A budget that lets a render hold `bytes`.
RenderBudget Holding(uint64_t bytes) {
  return RenderBudget(2 * bytes);
}

TEST_F(SongRenderTest, PiecesPastTheBudgetOfTheWholeRenderAreLeftSilentWithOneMessage) {
  SongType whole = ThreePatternSong(1);
  Track_MixOutput(whole.Tracks[1], whole);
  const uint64_t needs = SongHolds(whole);
  uint64_t notes = 0;
  for (int32_t p = 1; p <= 3; ++p)
    notes += Wave_HeldBytes(whole.Tracks[1].Tunes[p].Blocks[1].Wave.Read());

  struct BudgetCase {
    const char* name;
    uint64_t holds;
    std::vector<int32_t> silent_patterns;
    const char* message;
  };
  const BudgetCase cases[] = {
      {.name = "all of it", .holds = needs, .silent_patterns = {}, .message = nullptr},
      {.name = "all but the track",
       .holds = needs - 1,
       .silent_patterns = {},
       .message = "The track \"T\" was left out of the sound: Out of memory."},
      {.name = "the notes only",
       .holds = notes + 100,
       .silent_patterns = {1, 2, 3},
       .message = "The pattern was left out of the sound: Out of memory."},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingMessageSink messages;
    SongType song = ThreePatternSong(1);
    SongRender render(song, Holding(c.holds));
    Track_MixOutput(song.Tracks[1], render);
    const TrackType& track = song.Tracks[1];
    for (int32_t p = 1; p <= 3; ++p) {
      const bool silent = std::count(c.silent_patterns.begin(), c.silent_patterns.end(), p) > 0;
      EXPECT_EQ(track.Tunes[p].Wave.Length == 0, silent) << p;
    }
    if (c.message == nullptr) {
      EXPECT_EQ(track.Wave, whole.Tracks[1].Wave);
      EXPECT_TRUE(messages.Messages.empty());
    } else {
      EXPECT_EQ(track.Wave.Length, 0);
      ASSERT_EQ(messages.Messages.size(), 1u);
      EXPECT_EQ(messages.Messages[0].Text, c.message);
    }
  }
}

// Each track within the budget, two together past it: the second render counts what the song
// holds from the first.
TEST_F(SongRenderTest, WhatTheSongHoldsFromEarlierRendersCounts) {
  SongType one = ThreePatternSong(1);
  Track_MixOutput(one.Tracks[1], one);
  const uint64_t track_needs = SongHolds(one);

  RecordingMessageSink messages;
  SongType song = ThreePatternSong(2);
  {
    SongRender render(song, Holding(track_needs + track_needs / 2));
    Track_MixOutput(song.Tracks[1], render);
  }
  EXPECT_GT(song.Tracks[1].Wave.Length, 0);
  EXPECT_TRUE(messages.Messages.empty());
  SongRender render(song, Holding(track_needs + track_needs / 2));
  Track_MixOutput(song.Tracks[2], render);
  EXPECT_EQ(song.Tracks[2].Wave.Length, 0);
  EXPECT_EQ(messages.Messages.size(), 1u);
  EXPECT_GT(song.Tracks[1].Wave.Length, 0);
}

}  // namespace
