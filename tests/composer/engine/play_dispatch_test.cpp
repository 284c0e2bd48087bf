// The play dispatcher: play ranges, each action and play state, and what reaches the front end
// for every kind, through the real slot library on SDL's disk back end and the real mixing
// server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "composer/engine/note_prepare.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "playback/loop_setting.h"
#include "playback/play_dll.h"
#include "playback/play_image.h"
#include "playback/play_state.h"
#include "playback/sound_driver.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/engine/mixed_song_fixture.h"
#include "tests/composer/engine/recording_views.h"
#include "tests/sound_services/sound_device/disk_audio.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

using namespace wavecore;
using namespace playback;
using namespace songloom;

namespace {

using Calls = std::vector<std::string>;

// What every action ends with: the play pointers of all windows, in their order.
const Calls kPointers = {"Collection.UpdatePlayPointer", "UpdateWavPlayPointer",
                         "UpdateTunPlayPointer", "Arrangement.UpdatePlayPointer",
                         "UpdatePlayPointerHt"};

// The first list is taken by value and extended, so a shared constant such as kPointers is never
// changed by building an expectation.
Calls Then(Calls first, const Calls& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// The samples of the wave in the image (16-bit mono), without the silence after it.
std::vector<Sample> PlayedSamples() {
  // The image holds more frames than the wave itself; without taking off the silence, every
  // comparison would fail on length.
  const int32_t frames = PlayImageFrames - PlayImage_SilenceFrames(PlayImageRate, false, 0);
  std::vector<Sample> samples;
  for (int32_t i = 0; i < frames; ++i) {
    // The image's bytes count from 1, so frame 0 starts at kWaveHeaderBytes + 1 and each frame
    // takes two bytes, low byte first. The frame number is widened before it is doubled, which
    // keeps the offset in 64 bits.
    const int64_t at = kWaveHeaderBytes + 1 + 2 * int64_t{i};
    samples.push_back(static_cast<Sample>(PlayImage[at] | (PlayImage[at + 1] << 8)));
  }
  return samples;
}

// Samples sit at Left[1] to Left[Length]. Element 0 is skipped so that the result lines up with
// PlayedSamples, whose vector starts at 0.
std::vector<Sample> SamplesOf(const WaveType& wave) {
  return std::vector<Sample>(wave.Left.begin() + 1, wave.Left.begin() + 1 + wave.Length);
}

// Song positions from..to of a packed mixed wave (positions beyond its end are silent).
std::vector<Sample> Stretch(const LongLst& packed, int32_t from, int32_t to) {
  WaveType wave = Wave_FromLongLst(packed);
  // A compacted wave has to be expanded first, because only then does an index into Left equal a
  // song position.
  if (wave.Compacted) Wave_Expand(wave);
  std::vector<Sample> samples;
  for (int32_t p = from; p <= to; ++p) samples.push_back(p <= wave.Length ? wave.Left[p] : 0);
  return samples;
}

// The values run 2, 3, up to 3000, then 1, and repeat. None is zero, so a lost or shifted stretch
// cannot be mistaken for silence.
WaveType PreviewRamp(int32_t length) {
  WaveType wave;
  wave.Bits = 16;
  wave.Channels = 1;
  wave.SampleRate = 11025;
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(0);
  for (int32_t i = 1; i <= length; ++i) wave.Left[i] = static_cast<Sample>(i % 3000 + 1);
  return wave;
}

// The start tick counts from its beginning and the end tick to its end. In the first case, ticks
// 201 to 400 give 200 * 0.015 * 44100 = 132300 and 400 * 0.015 * 44100 = 264600. Tempo 200 halves
// both and tempo 50 doubles them. Results below 1 are raised to 1, as with start 1 or end 0, since
// sample positions start at 1.
TEST(PlaySelectionRange, TicksBecomeSamplesWithTheTempoFactorOnce) {
  struct Case {
    int32_t tempo;
    float tick_time;
    int32_t rate;
    int32_t start;
    int32_t end;
    int32_t want_from;
    int32_t want_to;
  };
  const Case cases[] = {
      {.tempo = 100,
       .tick_time = 0.015f,
       .rate = 44100,
       .start = 201,
       .end = 400,
       .want_from = 132300,
       .want_to = 264600},
      {.tempo = 200,
       .tick_time = 0.015f,
       .rate = 44100,
       .start = 201,
       .end = 400,
       .want_from = 66150,
       .want_to = 132300},
      {.tempo = 50,
       .tick_time = 0.03f,
       .rate = 11025,
       .start = 11,
       .end = 20,
       .want_from = 6615,
       .want_to = 13230},
      {.tempo = 100,
       .tick_time = 0.015f,
       .rate = 44100,
       .start = 1,
       .end = 0,
       .want_from = 1,
       .want_to = 1},
      {.tempo = 100,
       .tick_time = 0.015f,
       .rate = 44100,
       .start = 0,
       .end = 1,
       .want_from = 1,
       .want_to = 661},  // the float tick time makes it just under 661.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    SongType song;
    song.Tempo = c.tempo;
    song.TickTime = c.tick_time;
    // TempoTickTime stays equal to TickTime at every tempo, so the halving and doubling expected
    // below can come only from Tempo. Applying the factor twice would give 33075 instead of 66150
    // in the second case.
    song.TempoTickTime = c.tick_time;
    song.SelStartTick = c.start;
    song.SelEndTick = c.end;
    OutSampleRate = c.rate;
    const PlayRange range = Play_SelectionRange(song);
    EXPECT_EQ(range.FromPos, c.want_from);
    EXPECT_EQ(range.ToPos, c.want_to);
  }
}

// A song held by the real mixing server, the composer's front end on the real slot library
// with the disk back end, and the sound driver on.
class PlayDispatch : public MixedSongTest {
 protected:
  // The disk back end is chosen before the library is loaded and the driver started. The play
  // variables are globals that outlive a test, so each test puts them back to the stopped state
  // itself.
  void SetUp() override {
    UseDiskAudio(audio_.Path(), 20);
    MixedSongTest::SetUp();
    LoopPlayOn = false;
    PlayState = kPlayStopped;
    PlayKind = PlayKind_None;
    PlayImage = ImageBytes(0);  // nothing played yet
    library_ = SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
    PlayDll = std::make_unique<PlayDllClass>(ComposerLoopSource(), *library_);
    // The code starts at 5 so that the 1 checked below must have been written by DxObj.
    int32_t code = 5;
    PlayDll->DxObj(code);
    ASSERT_EQ(code, 1);
    SoundDriverOn = code;
    // Four seconds at 11025 samples a second, 44100 samples, leave time to pause while the wave is
    // still playing.
    PreviewWave = PreviewRamp(11025 * 4);
    // Calls logged during the set-up are dropped, so the tests see only what the dispatcher sends.
    views_.Calls.clear();
  }
  void TearDown() override {
    // PlayDll is a global built on *library_, so it has to go before the fixture's members, and
    // the library with them, are destroyed.
    PlayDll.reset();
    MixedSongTest::TearDown();
  }

  // Members are destroyed in reverse order, so the folder given to the disk back end outlives the
  // library.
  ScopedTempDir audio_;
  std::unique_ptr<SoundSlotLibrary> library_;
};

// The refusal comes before anything else happens: each of the four actions, even 0, gives one
// message. No image is built, the kind stays as it was, and not even the play pointers are
// updated.
TEST_F(PlayDispatch, WithTheSoundDriverOffEveryActionIsRefused) {
  SoundDriverOn = 0;
  for (const int16_t action : {1, 2, 3, 0}) {
    Play_Dispatch(action, PlayKind_Preview, 0);
  }
  ASSERT_EQ(messages_.Messages.size(), 4u);
  for (const MsgRequest& m : messages_.Messages) {
    EXPECT_EQ(m.Text, "Put ON the Sound driver in Options box (Tools-Options menu) to play");
    EXPECT_EQ(m.Title, "Play failed");
    EXPECT_EQ(m.Buttons, MsgButtons::Ok);
  }
  EXPECT_FALSE(PlayImage_Held());
  EXPECT_EQ(PlayKind, PlayKind_None);
  EXPECT_TRUE(views_.Calls.empty());
}

// The steps form one sequence, each starting from the state the step before it left, so they
// cannot be reordered or run alone. The kind passed in is Preview throughout, yet a replay with
// the pause key keeps PlayKind_None, because Stop cleared it and only the Play action sets it
// again.
TEST_F(PlayDispatch, PlayPauseContinueStopAndReplayMoveTheStateAndTheButtons) {
  struct Step {
    int16_t action;
    int32_t want_state;
    int32_t want_kind;
    Calls want_calls;
  };
  const Step steps[] = {
      {.action = PlayAction_Play,
       .want_state = kPlayPlaying,
       .want_kind = PlayKind_Preview,
       .want_calls =
           Then({"ShowPlayButtonState(1)", "ShowDefaultPointer", "StartPlayPosTimer"}, kPointers)},
      {.action = PlayAction_PauseKey,
       .want_state = kPlayPaused,
       .want_kind = PlayKind_Preview,
       .want_calls = Then({"ShowPlayButtonState(2)", "StartPlayPosTimer"}, kPointers)},
      {.action = PlayAction_PauseKey,
       .want_state = kPlayPlaying,
       .want_kind = PlayKind_Preview,
       .want_calls = Then({"ShowPlayButtonState(1)", "StartPlayPosTimer"}, kPointers)},
      // Stop leaves the buttons to the play-position timer.
      {.action = PlayAction_Stop,
       .want_state = kPlayStopped,
       .want_kind = PlayKind_None,
       .want_calls = kPointers},
      // Another action only switches the timer on while something plays, then the pointers.
      {.action = 0,
       .want_state = kPlayStopped,
       .want_kind = PlayKind_None,
       .want_calls = kPointers},
      // The pause key while stopped plays the last wave again.
      {.action = PlayAction_PauseKey,
       .want_state = kPlayPlaying,
       .want_kind = PlayKind_None,
       .want_calls = Then({"ShowPlayButtonState(1)", "StartPlayPosTimer"}, kPointers)},
      {.action = 0,
       .want_state = kPlayPlaying,
       .want_kind = PlayKind_None,
       .want_calls = Then({"StartPlayPosTimer"}, kPointers)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "action " << s.action << " to state " << s.want_state);
    // The log is emptied for each step, since want_calls lists that step's calls alone and in
    // exact order.
    views_.Calls.clear();
    Play_Dispatch(s.action, PlayKind_Preview, 0);
    EXPECT_EQ(PlayState, s.want_state);
    EXPECT_EQ(PlayKind, s.want_kind);
    EXPECT_EQ(views_.Calls, s.want_calls);
  }
  // The image still holds the whole preview after the stop and the replay, which is what lets the
  // pause key play it again.
  EXPECT_EQ(PlayedSamples(), SamplesOf(PreviewWave));
  EXPECT_TRUE(messages_.Messages.empty());
}

// PlayPosition is brought up to date by UpdatePlayPosition, not by the passing of time. The test
// shows that pausing does this too, so the pointers stand where the sound stopped.
TEST_F(PlayDispatch, PausingMovesThePositionToWhereItPaused) {
  Play_Dispatch(PlayAction_Play, PlayKind_Preview, 0);
  EXPECT_EQ(PlayPosition, 1);
  // Playback runs on its own clock, so the test polls until the position has passed 2000 instead
  // of waiting a fixed time. That is well short of the wave's 44100 samples.
  ASSERT_TRUE(WaitUntil([] {
    PlayDll->UpdatePlayPosition();
    return PlayPosition > 2000;
  }));
  Play_Dispatch(PlayAction_PauseKey, 0, 0);
  const int32_t paused_at = PlayPosition;
  EXPECT_GT(paused_at, 2000);
  // If pausing had left an older position behind, this update would move it, and the comparison
  // with paused_at would fail.
  PlayDll->UpdatePlayPosition();
  EXPECT_EQ(PlayPosition, paused_at);
}

// Each case must prepare its wave on demand and put that same wave in the image. Pattern 1 is
// chosen by its number. Pattern 0 and pattern 3, which is past the two that exist, both fall back
// to the current pattern, 2.
TEST_F(PlayDispatch, ANoteAPatternAndAMusicCycleArePreparedHereAndPlayedFromTheirStart) {
  Song.CurTrack = 2;  // the bar cycle
  TrackType& track = Song.Tracks[2];
  track.Tunes.RedimPreserve(2);
  track.Tunes[2] = track.Tunes[1];
  track.Tunes[2].Repeats = 1;
  // The copy takes over pattern 1's stamp along with its data, so the stamp is raised to mark the
  // changed repeat count.
  track.Tunes[2].ChangeStamp += 7;
  track.TuneCount = 2;
  track.CurTune = 2;
  track.Tunes[2].CurBlock = 1;
  struct Case {
    int32_t kind;
    int32_t pattern;
    const WaveType* want;
  };
  // The addresses are taken before anything is played and read only after Play_Dispatch has
  // prepared the waves. The tunes must therefore not be resized once this table is built.
  const Case cases[] = {
      {.kind = PlayKind_Note, .pattern = 0, .want = &track.Tunes[2].Blocks[1].Wave.Read()},
      {.kind = PlayKind_Pattern, .pattern = 1, .want = &track.Tunes[1].Wave},
      {.kind = PlayKind_Pattern, .pattern = 0, .want = &track.Tunes[2].Wave},
      {.kind = PlayKind_Pattern, .pattern = 3, .want = &track.Tunes[2].Wave},
      {.kind = PlayKind_Cycle, .pattern = 0, .want = &track.Wave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pattern " << c.pattern);
    // A leftover start of 99 would show up below if these kinds did not set the start back to 1.
    PlayStartSample = 99;
    Play_Dispatch(PlayAction_Play, c.kind, c.pattern);
    // Without this check, an unprepared wave and an empty image would compare as equal.
    ASSERT_GT(c.want->Length, 0);
    EXPECT_EQ(PlayedSamples(), SamplesOf(*c.want));
    EXPECT_EQ(PlayStartSample, 1);
    EXPECT_EQ(PlayPosition, 1);
    EXPECT_EQ(PlayKind, c.kind);
  }
  // The pattern played as 2 is the one-repeat copy: shorter than pattern 1.
  EXPECT_LT(track.Tunes[2].Wave.Length, track.Tunes[1].Wave.Length);
}

// With no current block there is no note to prepare. The buttons are put in state 2 and the
// pointer is restored, but the timer is not started and the kind stays None. The play pointers are
// still updated at the end.
TEST_F(PlayDispatch, APatternWithoutACurrentBlockPlaysNothing) {
  Song.CurTrack = 2;
  Song.Tracks[2].Tunes[1].CurBlock = 0;
  Play_Dispatch(PlayAction_Play, PlayKind_Note, 0);
  EXPECT_FALSE(PlayImage_Held());
  EXPECT_EQ(PlayState, kPlayStopped);
  EXPECT_EQ(PlayKind, PlayKind_None);
  EXPECT_EQ(views_.Calls, Then({"ShowPlayButtonState(2)", "ShowDefaultPointer"}, kPointers));
}

TEST_F(PlayDispatch, TheSongsSelectionPlaysTheMixedTotalFromWhereTheServerCutIt) {
  const LongLst total = MixedTotal();
  ASSERT_GT(total.Upper(), 0);
  const int32_t length = Wave_FromLongLst(total).Length;
  struct Case {
    int32_t start;
    int32_t end;
    int32_t want_from;
    int32_t want_to;
  };
  const Case cases[] = {
      // Just under 16537.5 and 49612.5 with the float tick time.
      {.start = 101, .end = 300, .want_from = 16537, .want_to = 49612},
      {.start = 0, .end = 300000, .want_from = 1, .want_to = length},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Song.SelStartTick = c.start;
    Song.SelEndTick = c.end;
    Play_Dispatch(PlayAction_Play, PlayKind_SongRange, 0);
    EXPECT_EQ(PlayStartSample, c.want_from);
    // The position starts at the song sample where the cut begins, not at 1, so the pointers
    // appear at the right place in the song.
    EXPECT_EQ(PlayPosition, c.want_from);
    EXPECT_EQ(PlayKind, PlayKind_SongRange);
    EXPECT_EQ(PlayedSamples(), Stretch(total, c.want_from, c.want_to));
  }
}

// Play positions need not be in tick order: the new one at 100 stands after the one at 400. The
// narrowed range has to run from the earliest start to the end of the latest one.
TEST_F(PlayDispatch, ATracksSelectionIsNarrowedToWhereItsPlayPositionsSound) {
  Song.CurTrack = 2;
  TrackType& track = Song.Tracks[2];
  track.PlayPosCount = 2;
  track.PlayPos.RedimPreserve(2);
  track.PlayPos[2] = {.PosTicks = 100, .Volume = 100, .Side = 0};  // [1] is at tick 400
  // The stamp is raised and the server told before the mix is fetched, so that the expected wave
  // already includes the second play position.
  track.ChangeStamp += 1;
  LocalMixer->TrackDataChanged(2);
  const LongLst mixed = MixedTrack(2);
  ASSERT_GT(mixed.Upper(), 0);

  Song.SelStartTick = 0;
  Song.SelEndTick = 100000;
  Play_Dispatch(PlayAction_Play, PlayKind_TrackRange, 0);
  const int32_t from = Play_TicksToSamples(100);
  // The sound ends one track length after its last start, at tick 400 + LengthTicks, well inside
  // the selection's 100000.
  const int32_t to = Play_TicksToSamples(400 + track.LengthTicks);
  EXPECT_EQ(PlayStartSample, from);
  EXPECT_EQ(PlayTrackNo, 2);
  EXPECT_EQ(PlayKind, PlayKind_TrackRange);
  EXPECT_EQ(PlayedSamples(), Stretch(mixed, from, to));

  // A selection before every play position gives an empty wave, which does not play.
  Song.SelStartTick = 1;
  // The selection ends at tick 50, before the first start at 100, so narrowing leaves nothing
  // between its two ends.
  Song.SelEndTick = 50;
  // The first wave is stopped beforehand, so a playing state after the next call could only come
  // from the empty wave.
  Play_Dispatch(PlayAction_Stop, 0, 0);
  Play_Dispatch(PlayAction_Play, PlayKind_TrackRange, 0);
  // The start is still the narrowed one although no sound follows. State and kind are what tell
  // that nothing plays.
  EXPECT_EQ(PlayStartSample, from);
  EXPECT_EQ(PlayState, kPlayStopped);
  EXPECT_EQ(PlayKind, PlayKind_None);
}

}  // namespace
