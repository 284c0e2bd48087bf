// One render of the song's pieces: equal notes share one prepared wave, and what the song holds
// together is held to the render budget, with one message when it is passed.
#include "composer/engine/song_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "composer/engine/song_total.h"
#include "composer/engine/track_mix.h"
#include "tests/common/allocation_limit.h"
#include "tests/common/memory_figure.h"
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

// The bytes of the waves the song's sources, tracks, patterns and notes hold, a shared one once,
// and what the mixing server holds of its track waves and its total.
uint64_t SongHolds(const SongType& song) {
  std::set<const void*> counted;
  uint64_t bytes = 0;
  int64_t reach = 0;
  for (int32_t n = 1; n <= song.LoadedWaveCount; ++n) {
    bytes += Wave_HeldBytes(song.LoadedWaves[n].Wave);
  }
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    const TrackType& track = song.Tracks[t];
    bytes += Wave_HeldBytes(track.Wave) + Track_ServerBytes(track, track.Wave, song);
    reach = std::max(reach, Track_ServerReach(track, track.Wave, song));
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      bytes += Wave_HeldBytes(track.Tunes[p].Wave);
      for (int32_t b = 1; b <= track.Tunes[p].BlockCount; ++b) {
        const SharedWave& wave = track.Tunes[p].Blocks[b].Wave;
        if (counted.insert(wave.Identity()).second) bytes += Wave_HeldBytes(wave.Read());
      }
    }
  }
  return bytes + Total_ServerBytes(reach);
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
  uint64_t notes = SongHolds(ThreePatternSong(1));  // the sources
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
      // A track refused lets go of its patterns too.
      {.name = "all but the track",
       .holds = needs - 1,
       .silent_patterns = {1, 2, 3},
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
  SongType alone = song;
  Track_MixOutput(alone.Tracks[2], alone);
  SongRender render(song, Holding(track_needs + track_needs / 2));
  Track_MixOutput(song.Tracks[2], render);
  // Some piece of the second track is left out: it does not come out whole.
  EXPECT_NE(song.Tracks[2].Wave, alone.Tracks[2].Wave);
  EXPECT_EQ(messages.Messages.size(), 1u);
  EXPECT_GT(song.Tracks[1].Wave.Length, 0);
}

// A bell: a decaying tone of n samples.
WaveType Bell(int32_t n) {
  std::vector<Sample> samples(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    samples[size_t(i)] = static_cast<Sample>(20000.0 * std::exp(-4.0 * i / n) * std::sin(i / 3.0));
  }
  return MakeWave(samples);
}

// Forty blocks of the bell, five ticks apart; block b (0..39) set up by each.
SongType FortyBells(int32_t bell_samples, const std::function<void(NoteType&, int32_t)>& each) {
  SongType song = RenderSong({Bell(bell_samples)});
  std::vector<NoteType> blocks;
  for (int32_t b = 0; b < 40; ++b) {
    NoteType block = PlainNote(1, 5 * b);
    each(block, b);
    blocks.push_back(block);
  }
  song.TrackCount = 1;
  song.Tracks.Redim(1);
  song.Tracks[1] = BarTrack({PlainTune(blocks)});
  return song;
}

// A set that turns its wave down and up across its length, then echoes it four times, each
// repeat through the equaliser.
EffectSetType FadeAndEcho() {
  EffectSetType set;
  set.ChangeStamp = 31;
  set.VolPanCount = 1;
  set.VolPans.Redim(1);
  VolPanEffectType& fade = set.VolPans[1];
  fade.Active = 1;
  fade.OrderNo = 1;
  fade.ColumnCount = 2;
  fade.Columns.Redim(2);
  fade.Columns[1] = {.Position = 0, .Volume = 0, .Pan = -5};
  fade.Columns[2] = {.Position = 100, .Volume = -10, .Pan = 5};
  set.EchoCount = 1;
  set.Echos.Redim(1);
  EchoEffectType& echo = set.Echos[1];
  echo.Active = 1;
  echo.OrderNo = 2;
  echo.EntryCount = 1;
  echo.Entries.Redim(1);
  echo.Entries[1] = {.FirstDelay = 0.2f,
                     .NextDelay = 0.2f,
                     .Nos = 4,
                     .VolPercent = 60,
                     .VaryPercent = 0,
                     .HiFiVolPercent = 80};
  return set;
}

// What a render adds to what is held at its start is the budget left beside what the song
// holds, and no more than this besides: the mixes' stretches of sums and small working lists.
constexpr uint64_t kRenderMargin = 1 << 20;

// Every wave the render makes, its working copies included, is held to the budget before it is
// made: whole within a budget that holds it, refused with one message within one that does not,
// and in both the memory the render takes stays within the budget.
TEST_F(SongRenderTest, EveryWaveARenderMakesIsHeldToTheBudgetBeforeItIsMade) {
  struct BudgetCase {
    const char* name;
    std::function<SongType()> song;
    uint64_t whole;     // a budget that holds the whole render
    uint64_t refusing;  // a budget of a third of it
  };
  const auto one_pitch = [] {
    // One bell two octaves and more down, each block at a volume of its own.
    return FortyBells(1000, [](NoteType& block, int32_t b) {
      block.Pitch = -100;
      block.Volume = 61 + b;
    });
  };
  const auto forty_pitches = [] {
    return FortyBells(500, [](NoteType& block, int32_t b) { block.Pitch = -119 + b; });
  };
  const auto panned_with_effects = [] {
    SongType song = FortyBells(1000, [](NoteType& block, int32_t b) {
      block.Pitch = -40 - b;
      block.Side = 40;
      block.EffectSetNo = 1;
    });
    song.EffectSetCount = 1;
    song.EffectSets.Redim(1);
    song.EffectSets[1] = FadeAndEcho();
    song.Tracks[1].Tunes[1].Side = -30;
    song.Tracks[1].Tunes[1].EffectSetNo = 1;
    return song;
  };
  const BudgetCase cases[] = {
      {.name = "one pitch", .song = one_pitch, .whole = 32 << 20, .refusing = 10 << 20},
      {.name = "forty pitches", .song = forty_pitches, .whole = 24 << 20, .refusing = 8 << 20},
      {.name = "panned, with effects",
       .song = panned_with_effects,
       .whole = 32 << 20,
       .refusing = 10 << 20},
  };
  for (const BudgetCase& c : cases) {
    SongType reference = c.song();
    Track_MixOutput(reference.Tracks[1], reference);
    for (const uint64_t holds : {c.whole, c.refusing}) {
      SCOPED_TRACE(std::string(c.name) + (holds == c.whole ? ", whole" : ", refused"));
      SongType song = c.song();
      RecordingMessageSink messages;
      const uint64_t held_before = SongHolds(song);
      SongRender render(song, Holding(holds));
      ResetAllocationPeak();
      Track_MixOutput(song.Tracks[1], render);
      EXPECT_LE(AllocationPeak(), holds - held_before + kRenderMargin);
      if (holds == c.whole) {
        EXPECT_TRUE(messages.Messages.empty());
        EXPECT_EQ(song.Tracks[1].Wave, reference.Tracks[1].Wave);
      } else {
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_NE(messages.Messages[0].Text.find("Out of memory"), std::string::npos);
        EXPECT_NE(song.Tracks[1].Wave, reference.Tracks[1].Wave);
      }
    }
  }
}

// The song's total is known from its layout before any piece is built: a total that one WAVE
// file, one reply of the mixing server or the budget cannot hold is refused at once, with one
// message and no piece built.
TEST_F(SongRenderTest, ATotalThatCannotBeHeldIsRefusedBeforeAnythingIsBuilt) {
  struct TotalCase {
    const char* name;
    int32_t block_tick;
    int32_t play_tick;
    uint64_t memory;  // the memory the budget is taken from; 0: the machine's
    bool held;
  };
  // A tick is 0.015 s: 661.5 samples at 44100 Hz.
  const TotalCase cases[] = {
      {.name = "a block at tick 100", .block_tick = 100, .play_tick = 0, .memory = 0, .held = true},
      {.name = "a block at tick 1 048 715, past a reply",
       .block_tick = 1'048'715,
       .play_tick = 0,
       .memory = 0,
       .held = false},
      {.name = "played at tick 2 000 000, past a WAVE file",
       .block_tick = 0,
       .play_tick = 2'000'000,
       .memory = 0,
       .held = false},
      // The pattern's and the track's waves at one channel at least, and the total handed out.
      {.name = "a block at tick 20 000 within 512 MB",
       .block_tick = 20'000,
       .play_tick = 0,
       .memory = 512u << 20,
       .held = true},
      {.name = "a block at tick 20 000, past the budget of 256 MB",
       .block_tick = 20'000,
       .play_tick = 0,
       .memory = 256u << 20,
       .held = false},
      {.name = "a block at tick 20 000, past the budget of 64 MB",
       .block_tick = 20'000,
       .play_tick = 0,
       .memory = 64u << 20,
       .held = false},
  };
  for (const TotalCase& c : cases) {
    SCOPED_TRACE(c.name);
    SongType song = RenderSong({Bell(1000)});
    song.TrackCount = 1;
    song.Tracks.Redim(1);
    song.Tracks[1] = BarTrack({PlainTune({PlainNote(1, c.block_tick)})});
    TrackType& track = song.Tracks[1];
    track.Active = 1;
    track.PlayPosCount = 1;
    track.PlayPos.Redim(1);
    track.PlayPos[1] = {.PosTicks = c.play_tick, .Volume = 100, .Side = 0};

    RecordingMessageSink messages;
    {
      std::optional<MemoryFigure> memory;
      if (c.memory != 0) memory.emplace(c.memory);
      SongRender render(song);
      ResetAllocationPeak();
      EXPECT_EQ(render.TotalHeld(), c.held);
      EXPECT_EQ(render.TotalHeld(), c.held);  // told once
      EXPECT_LT(AllocationPeak(), 64u << 10);
    }
    if (c.held) {
      EXPECT_TRUE(messages.Messages.empty());
    } else {
      ASSERT_EQ(messages.Messages.size(), 1u);
      EXPECT_EQ(messages.Messages[0].Text,
                "The song's total was left out of the sound: Out of memory.");
    }
  }
}

}  // namespace
