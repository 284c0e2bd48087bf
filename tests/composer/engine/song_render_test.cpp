// One render of the song's pieces: equal notes share one prepared wave, and what the song holds
// together is held to the render budget, with one message when it is passed.
#include "composer/engine/song_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/song_total.h"
#include "composer/engine/track_mix.h"
#include "mixer_server/mixer_class.h"
#include "platform/localserver/event_loop.h"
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
  return PlainTune(FortyBlocks(5, [pitch](NoteType& block, int32_t) { block.Pitch = pitch; }));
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
    // Refused again with nothing changed, it is not told again; given room, the song as it
    // stands comes out whole, nothing edited.
    {
      SongRender again(song, Holding(c.holds));
      Track_MixOutput(song.Tracks[1], again);
    }
    EXPECT_EQ(messages.Messages.size(), c.message == nullptr ? 0u : 1u);
    {
      SongRender roomy(song, Holding(2 * needs));
      Track_MixOutput(song.Tracks[1], roomy);
    }
    EXPECT_EQ(track.Wave, whole.Tracks[1].Wave);
    for (int32_t p = 1; p <= 3; ++p) EXPECT_EQ(track.Tunes[p].Wave, whole.Tracks[1].Tunes[p].Wave);
    EXPECT_EQ(messages.Messages.size(), c.message == nullptr ? 0u : 1u);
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

// Forty blocks of the bell, five ticks apart; block b (0..39) set up by each.
SongType FortyBells(int32_t bell_samples, const std::function<void(NoteType&, int32_t)>& each) {
  SongType song = RenderSong({Bell(bell_samples)});
  song.TrackCount = 1;
  song.Tracks.Redim(1);
  song.Tracks[1] = BarTrack({PlainTune(FortyBlocks(5, each))});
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

// The track sounding at full volume and height, placed once at tick 0.
void PlayAtStart(TrackType& track) {
  track.Active = 1;
  track.Volume = 100;
  track.TrimHeight = 100;
  track.PlayPosCount = 1;
  track.PlayPos.Redim(1);
  track.PlayPos[1] = {.PosTicks = 0, .Volume = 100, .Side = 0};
}

// Eight tracks, each a block of the bell at tick 20 000 (five minutes in): each alone within the
// budget of a machine of 1 GB, together past it (each track's pattern and wave at one channel,
// 53 MB, and the total handed out, 106 MB). The layout shows it at once: nothing is built.
TEST_F(SongRenderTest, ALayoutOfTracksThatCannotBeHeldTogetherIsRefusedBeforeAnyIsBuilt) {
  SongType song = RenderSong({Bell(1000)});
  song.TrackCount = 8;
  song.Tracks.Redim(8);
  for (int32_t t = 1; t <= 8; ++t) {
    song.Tracks[t] = BarTrack({PlainTune({PlainNote(1, 20'000)})});
    PlayAtStart(song.Tracks[t]);
  }
  SongType one = song;
  one.TrackCount = 1;
  const MemoryFigure memory(1'000'000'000);
  EXPECT_TRUE(SongRender(one).TotalHeld());

  RecordingMessageSink messages;
  ResetAllocationPeak();
  SongRender render(song);
  EXPECT_FALSE(render.TotalHeld());
  EXPECT_LT(AllocationPeak(), 64u << 10);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "The song's total was left out of the sound: Out of memory.");
}

// A heavy track whose pattern cannot be held beside its notes is left out whole: its notes are
// let go of too and stand as never built, so a light track after it is held as well as one
// before it, and the heavy one is tried again by the next render.
TEST_F(SongRenderTest, ATrackLeftOutLetsGoOfItsPiecesForTheTracksAfterIt) {
  const auto heavy = [] {
    return FortyBells(1000, [](NoteType& block, int32_t b) {
      block.Pitch = -72;
      block.Volume = 61 + b;
    });
  };
  SongType alone = heavy();
  Track_MixOutput(alone.Tracks[1], alone);
  uint64_t notes = SongHolds(heavy());  // the source
  for (int32_t b = 1; b <= 40; ++b) {
    notes += Wave_HeldBytes(alone.Tracks[1].Tunes[1].Blocks[b].Wave.Read());
  }
  SongType light_song = RenderSong({Bell(1000), Ramp(4410, 100)});
  light_song.TrackCount = 1;
  light_song.Tracks.Redim(1);
  light_song.Tracks[1] = BarTrack({PlainTune({PlainNote(2, 0)})});
  light_song.Tracks[1].Name = "Rumble";
  SongType light_alone = light_song;
  Track_MixOutput(light_alone.Tracks[1], light_alone);
  const uint64_t light_needs = SongHolds(light_alone) - SongHolds(light_song);
  ASSERT_LT(light_needs, notes / 2);

  for (const bool light_first : {false, true}) {
    SCOPED_TRACE(light_first ? "the light track first" : "the heavy track first");
    SongType song = heavy();
    song.LoadedWaveCount = 2;
    song.LoadedWaves.RedimPreserve(2);
    song.LoadedWaves[2] = light_song.LoadedWaves[2];
    song.TrackCount = 2;
    song.Tracks.Redim(2);
    const int32_t light = light_first ? 1 : 2;
    song.Tracks[3 - light] = heavy().Tracks[1];
    song.Tracks[light] = light_song.Tracks[1];
    RecordingMessageSink messages;
    {
      // Room for the heavy track's notes and a quarter of the light track besides.
      SongRender render(song, Holding(notes + light_needs / 4));
      for (int32_t t = 1; t <= 2; ++t) Track_MixOutput(song.Tracks[t], render);
    }
    EXPECT_EQ(song.Tracks[light].Wave, light_alone.Tracks[1].Wave);
    const TrackType& left_out = song.Tracks[3 - light];
    EXPECT_EQ(left_out.Wave.Length, 0);
    EXPECT_EQ(left_out.StampDigest, StampTally::kRefused);
    EXPECT_EQ(left_out.Tunes[1].PreparedDigest, StampTally::kRefused);
    for (int32_t b = 1; b <= 40; ++b) {
      EXPECT_EQ(left_out.Tunes[1].Blocks[b].Wave.Read().Length, 0) << b;
      EXPECT_EQ(left_out.Tunes[1].Blocks[b].PreparedDigest, StampTally::kRefused) << b;
    }
    EXPECT_EQ(messages.Messages.size(), 1u);
    // Once there is room, the next render builds it whole.
    SongRender render(song, Holding(SongHolds(alone) * 4));
    Track_MixOutput(song.Tracks[3 - light], render);
    EXPECT_EQ(song.Tracks[3 - light].Wave, alone.Tracks[1].Wave);
  }
}

// A refusal is said once: renders that refuse again, each step of a slider making one, say
// nothing, until a render has built the song's pieces without a refusal; the total too.
TEST_F(SongRenderTest, OutOfMemoryIsSaidOnceUntilARenderBuildsWithoutARefusal) {
  SongType song = FortyBells(1000, [](NoteType& block, int32_t b) {
    block.Pitch = -60;
    block.Volume = 61 + b;
  });
  NoteType& last = song.Tracks[1].Tunes[1].Blocks[40];
  const auto step = [&](uint64_t memory) {
    const MemoryFigure figure(memory);
    last.Volume -= 1;
    last.ChangeStamp += 1;
    Track_MixOutput(song.Tracks[1], song);
  };
  RecordingMessageSink messages;
  for (int32_t i = 0; i < 4; ++i) step(8u << 20);
  EXPECT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(song.Tracks[1].Wave.Length, 0);
  step(256u << 20);
  EXPECT_GT(song.Tracks[1].Wave.Length, 0);
  EXPECT_EQ(messages.Messages.size(), 1u);
  for (int32_t i = 0; i < 3; ++i) step(8u << 20);
  EXPECT_EQ(messages.Messages.size(), 2u);

  // The song's total, refused by each render of a slider's steps, is said once too.
  SongType far = RenderSong({Bell(1000)});
  far.TrackCount = 1;
  far.Tracks.Redim(1);
  far.Tracks[1] = BarTrack({PlainTune({PlainNote(1, 0)})});
  PlayAtStart(far.Tracks[1]);
  far.Tracks[1].PlayPos[1].PosTicks = 2'000'000;
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(SongRender(far).TotalHeld());
  EXPECT_EQ(messages.Messages.size(), 3u);
}

// The composer and its mixing server (here in the test's process) hold the song within one
// budget: rendered, sent, mixed and its total handed out, the most the composer's side took and
// the most the server's side took besides, added, stay within the budget beside the source, a
// song held whole and a song refused alike.
TEST_F(SongRenderTest, TheComposerAndItsMixingServerHoldTheSongWithinOneBudgetTogether) {
  const auto bells = [] {
    SongType song = FortyBells(1000, [](NoteType& block, int32_t b) {
      block.Pitch = -72;
      block.Volume = 61 + b;
    });
    PlayAtStart(song.Tracks[1]);
    song.Tracks[1].PlayPosCount = 2;
    song.Tracks[1].PlayPos.RedimPreserve(2);
    song.Tracks[1].PlayPos[2] = {.PosTicks = 150, .Volume = 80, .Side = 20};
    return song;
  };
  // What the whole song takes in both, counted as the render counts it.
  SongType counted = bells();
  Track_MixOutput(counted.Tracks[1], counted);
  const uint64_t needs = SongHolds(counted);
  const uint64_t source = SongHolds(bells());

  struct Run {
    bool whole = false;
    uint64_t peaks = 0;  // the composer's and the server's, added
    std::size_t messages = 0;
  };
  const auto run = [&](uint64_t budget) {
    Run result;
    const MemoryFigure memory(2 * budget);
    RecordingMessageSink messages;
    Song = bells();
    platform::localserver::EventLoop loop;
    auto mixer = std::make_shared<blendrick::MixerClass>(loop);
    LocalMixer = std::make_unique<LocalMixerClass>(mixer);
    ResetAllocationPeak();
    Mixer_RegisterSong(*LocalMixer, nullptr);
    result.peaks = AllocationPeak();
    ResetAllocationPeak();
    while (mixer->WorkingStatus != blendrick::MixerStatus_Idle) mixer->MyTimer_Timer();
    LongLst total;
    int32_t from = 0, to = 0;
    try {
      LocalMixer->ExtractWavTotal(from, to, total);
      result.whole = Song.Tracks[1].Wave.Length > 0 && total.Upper() > 0;
    } catch (const AppError&) {
      // Refused: the song is not held whole.
    }
    result.peaks += AllocationPeak();
    result.messages = messages.Messages.size();
    LocalMixer.reset();
    Song = SongType();
    return result;
  };
  const Run whole = run(needs + needs / 10);
  EXPECT_TRUE(whole.whole);
  EXPECT_EQ(whole.messages, 0u);
  EXPECT_LE(whole.peaks, needs + needs / 10 - source + kRenderMargin);
  const Run refused = run(needs - needs / 10);
  EXPECT_FALSE(refused.whole);
  EXPECT_EQ(refused.messages, 1u);
  EXPECT_LE(refused.peaks, needs - needs / 10 - source + kRenderMargin);
}

}  // namespace
