// Rendering a track: patterns at their delays, muted patterns, and what a render rebuilds.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "composer/engine/output_format.h"
#include "composer/engine/track_mix.h"
#include "tests/common/allocation_limit.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/engine/render_test_song.h"
#include "wave_core/wave_mix.h"

using namespace wavecore;
using namespace songloom;

namespace {

using TrackMix = RenderTest;

// Builds a track that has not been rendered yet. StampSum starts at -1 and no sum of prepared
// stamps has been stored, so the first Track_MixOutput has work to do. ChangeStamp2 is a fixed 11
// because later tests expect StampSum to be 11 plus the prepared stamps of the patterns that were
// built.
TrackType CycleTrack(int32_t kind, std::vector<TuneType> tunes) {
  TrackType track;
  track.Kind = static_cast<uint8_t>(kind);
  track.ChangeStamp2 = 11;
  track.StampSum = -1;
  track.TuneCount = static_cast<int32_t>(tunes.size());
  track.Tunes.Redim(track.TuneCount);
  // Tunes is numbered from 1 and the vector from 0, so tunes[0] lands in Tunes[1]. Redim must come
  // first, so that the slots exist.
  for (int32_t p = 1; p <= track.TuneCount; ++p) track.Tunes[p] = tunes[size_t(p - 1)];
  return track;
}

// At tempo 100 a bar of 200 ticks lasts 200 x 0.015 x 44100 = 132300 samples, so the first wave
// has 132301 with its end marker. A delay of 200 ticks is the same 132300, and the second impulse
// sounds at position 132301. Both lengths scale with the tempo, so the two must agree at each one,
// also at 80, where they are 165375.
TEST_F(TrackMix, APatternDelayedByAnothersLengthFollowsItAtAnyTempo) {
  for (const int32_t tempo : {50, 100, 200, 80}) {
    SCOPED_TRACE(tempo);
    const SongType song = RenderSong({Impulse()}, tempo);
    TuneType second = PlainTune({PlainNote(1, 0)});
    second.StartTicks = 200;
    TrackType track = CycleTrack(TrackKind_BarCycle, {PlainTune({PlainNote(1, 0)}), second});
    Track_MixOutput(track, song);
    // The first pattern's end marker is its last sample; the second starts just there.
    const int32_t first_end = track.Tunes[1].Wave.Length;
    EXPECT_EQ(SoundingPositions(track.Wave), (std::vector<int32_t>{1, first_end}));
  }
}

TEST_F(TrackMix, AStepPatternsDelayAddsItsTicksAndItsSteps) {
  struct DelayCase {
    int32_t tempo;
    // Counted from 0, while SoundingPositions counts from 1; the check adds the 1.
    int32_t want_start;
  };
  // 10 ticks and 8 steps: (0.015 x 10 + 3 x 8 / 16) x 100 / tempo seconds.
  const DelayCase cases[] = {
      {.tempo = 100, .want_start = 72765},  // 72764.9999..
      {.tempo = 200, .want_start = 36382},  // 36382.4999..
      {.tempo = 50, .want_start = 145530},
  };
  // At tempo 100 the delay is 0.15 s + 1.5 s = 1.65 s, or 72765 samples. The exact value for tempo
  // 200 is 36382.5, but the product falls just below the half, so it rounds to 36382.
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.tempo);
    const SongType song = RenderSong({Impulse()}, c.tempo);
    std::vector<NoteType> steps(8, PlainNote(1, 0));
    // With one step on, the wave has one sounding position, and that position is the delay itself.
    // Index 0 here becomes Steps[1] in the tune.
    steps[0].On() = 1;
    TuneType tune = PlainTune({}, steps);
    tune.StartTicks = 10;
    tune.StartSteps = 8;
    TrackType track = CycleTrack(TrackKind_StepCycle, {tune});
    Track_MixOutput(track, song);
    EXPECT_EQ(SoundingPositions(track.Wave), std::vector<int32_t>{c.want_start + 1});
  }
}

// Values that no sample position can hold, or that ask for a wave beyond the render budget, leave
// the part of the sound made from them silent, with one message for each part, instead of
// ending the program; rendering again without a change says nothing more.
TEST_F(TrackMix, ValuesNoSamplePositionCanHoldLeaveThePartSilent) {
  struct ValueCase {
    const char* name;
    int32_t tempo;
    int32_t kind;
    std::function<void(TuneType&)> change;
    const char* message;
  };
  // Two limits are told apart by the message. A place that does not fit a 32-bit position gives
  // Overflow: the largest tick x 0.015 x 44100 is about 1.4 x 10^12. A place that fits but needs
  // too large a wave gives Out of memory: 2,000,000 ticks make 1,323,000,000 samples, above 2^30
  // and below 2^31.
  const ValueCase cases[] = {
      {.name = "a block far beyond the pattern",
       .tempo = 100,
       .kind = TrackKind_BarCycle,
       .change = [](TuneType& t) { t.Blocks[1].StartTick = std::numeric_limits<int32_t>::max(); },
       .message = "The pattern was left out of the sound: Overflow."},
      {.name = "a pattern delayed far beyond",
       .tempo = 100,
       .kind = TrackKind_BarCycle,
       .change = [](TuneType& t) { t.StartTicks = std::numeric_limits<int32_t>::max(); },
       .message = "The track \"T\" was left out of the sound: Overflow."},
      {.name = "many repeats of a long bar",
       .tempo = 100,
       .kind = TrackKind_BarCycle,
       .change =
           [](TuneType& t) {
             // One bar alone is about 7.1 x 10^11 samples, so the layout leaves the 32-bit range
             // before the size of a wave matters.
             t.TicksPerCycle = 1 << 30;
             t.Repeats = 25;
           },
       .message = "The pattern was left out of the sound: Overflow."},
      // A mono 16-bit wave of more than 2^30 samples passes what a WAVE file holds: such a
      // wave is refused before any memory is taken for it.
      {.name = "a pattern delayed beyond what a WAVE file holds",
       .tempo = 100,
       .kind = TrackKind_BarCycle,
       .change = [](TuneType& t) { t.StartTicks = 2'000'000; },
       .message = "The track \"T\" was left out of the sound: Out of memory."},
      {.name = "repeats of a bar beyond what a WAVE file holds",
       .tempo = 100,
       .kind = TrackKind_BarCycle,
       .change =
           [](TuneType& t) {
             // 100,000 ticks are 66,150,000 samples, and 25 repeats make 1,653,750,000. That still
             // fits a 32-bit position, so the refusal comes from the size of the wave.
             t.TicksPerCycle = 100'000;
             t.Repeats = 25;
           },
       .message = "The pattern was left out of the sound: Out of memory."},
      {.name = "no steps per cycle",
       .tempo = 100,
       .kind = TrackKind_StepCycle,
       .change = [](TuneType& t) { t.StepsPerCycle = 0; },
       .message = "The pattern was left out of the sound: Overflow."},
      {.name = "a tempo of 0",
       .tempo = 0,
       .kind = TrackKind_BarCycle,
       .change = [](TuneType&) {},
       .message = "The pattern was left out of the sound: Overflow."},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The sink is not handed to the render, so it has to exist before the first call that may
    // report. A new one for each case keeps the counts apart.
    RecordingMessageSink messages;
    const SongType song = RenderSong({Impulse()}, c.tempo);
    NoteType step = PlainNote(1, 1);
    // The tune carries a block as well as steps, so the same tune serves the bar cases and the
    // step case; the track's kind decides which are laid out.
    TuneType tune = PlainTune({PlainNote(1, 0)}, {step, step});
    tune.StepCount = 2;
    c.change(tune);
    TrackType track = CycleTrack(c.kind, {tune});
    track.Name = "T";
    Track_MixOutput(track, song);
    EXPECT_EQ(track.Wave.Length, 0);
    // The pattern, and the track where its place cannot be held either.
    ASSERT_GE(messages.Messages.size(), 1u);
    EXPECT_LE(messages.Messages.size(), 2u);
    // Patterns are built before the track is mixed, so a pattern's message comes first. In the two
    // cases with a delayed pattern the pattern itself builds, and the track's message is the first
    // one.
    EXPECT_EQ(messages.Messages[0].Text, c.message);
    const std::size_t shown = messages.Messages.size();
    Track_MixOutput(track, song);
    // A failed part is remembered like a finished one. If its stamps were not kept, each further
    // render would try again and repeat the message.
    EXPECT_EQ(messages.Messages.size(), shown);
  }
  // A negative tempo turns the layout round the start: it renders, and nothing fails.
  RecordingMessageSink messages;
  TrackType track = CycleTrack(TrackKind_BarCycle, {PlainTune({PlainNote(1, 0)})});
  EXPECT_NO_THROW(Track_MixOutput(track, RenderSong({Impulse()}, -100)));
}

// An allocation that fails, as when memory runs out, leaves the part it was for silent with one
// message and the render goes on; once memory is there again, the next change renders it.
TEST_F(TrackMix, NoMemoryLeavesThePartSilentAndTheRenderGoesOn) {
  // Two seconds of mono sound: 176 kB.
  const WaveType long_source = MakeWave(std::vector<Sample>(88200, 1000));
  struct MemoryCase {
    const char* name;
    int32_t kind;
    int32_t ticks_per_cycle;
    const char* message;
  };
  // Both waves are far above the limit of 100,000 bytes set below. The pattern needs 2000 x 0.015
  // x 44100 = 1,323,000 samples of two bytes, and the single file 88200 samples, or 176,400 bytes.
  const MemoryCase cases[] = {
      {.name = "a pattern of 30 seconds",
       .kind = TrackKind_BarCycle,
       .ticks_per_cycle = 2000,
       .message = "The pattern was left out of the sound: Out of memory."},
      {.name = "a single file of a long source",
       .kind = TrackKind_SingleFile,
       .ticks_per_cycle = 200,
       .message = "The block was left out of the sound: Out of memory."},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingMessageSink messages;
    const SongType song = RenderSong({Impulse(), long_source});
    // The single-file case plays source 2, the long one. The pattern case plays the short impulse,
    // so there it is the length of the bar that asks for the memory.
    TuneType tune = PlainTune({PlainNote(c.kind == TrackKind_SingleFile ? 2 : 1, 0)});
    tune.TicksPerCycle = c.ticks_per_cycle;
    TrackType track = CycleTrack(c.kind, {tune});
    track.Name = "T";
    {
      // The limit covers the render alone. Song, tune and track are made before it, and it ends
      // with this block so that the second render can allocate again.
      const ScopedAllocationLimit no_memory(100'000);
      Track_MixOutput(track, song);
    }
    EXPECT_EQ(track.Wave.Length, 0);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, c.message);

    // The stamp has to change, since a render of an unchanged track does not retry a part that
    // failed.
    track.Tunes[1].Blocks[1].ChangeStamp += 1;
    Track_MixOutput(track, song);
    EXPECT_GT(track.Wave.Length, 80'000);
    // Still the one message from the failed render: the successful one adds none.
    EXPECT_EQ(messages.Messages.size(), 1u);
  }
}

// The muted pattern still gets a wave of its own, with its impulse at 100 x 0.015 x 44100 + 1 =
// 66151, and its prepared stamp is part of the track's sum. Only the mix passes it over.
TEST_F(TrackMix, AMutedPatternIsBuiltAndCountedButLeftOutOfTheMix) {
  const SongType song = RenderSong({Impulse()});
  TuneType muted = PlainTune({PlainNote(1, 100)});
  muted.Mute = 1;
  TrackType track = CycleTrack(TrackKind_BarCycle, {PlainTune({PlainNote(1, 0)}), muted});
  Track_MixOutput(track, song);
  EXPECT_EQ(SoundingPositions(track.Wave), std::vector<int32_t>{1});
  EXPECT_EQ(SoundingPositions(track.Tunes[2].Wave), std::vector<int32_t>{66151});
  EXPECT_EQ(track.StampSum, 11 + track.Tunes[1].PreparedStamp + track.Tunes[2].PreparedStamp);

  track.Tunes[1].Mute = 1;
  // The render goes by stamps, so an edit of Mute is paired with a raised stamp, as for other
  // edits.
  track.Tunes[1].ChangeStamp += 1;
  Track_MixOutput(track, song);
  // With both patterns muted the track gets the plain empty wave, not a silent one of the
  // patterns' length.
  EXPECT_EQ(track.Wave, Wave_NewEmpty());
}

// Compares a track of one undelayed pattern with an explicit Wave_Mix of that pattern's wave. The
// two must be equal to the sample, also for 8-bit output and for samples pushed past full scale,
// so a shortcut for a lone pattern must keep whatever the mix does to its input.
TEST_F(TrackMix, OnePatternAtTheStartComesOutAsTheMixWouldMakeIt) {
  struct FormatCase {
    int32_t bits;
    int32_t channels;
    int32_t pattern_trim;  // above 100 lets 8-bit samples pass full scale
  };
  const FormatCase cases[] = {
      {.bits = 16, .channels = 2, .pattern_trim = 100},
      {.bits = 16, .channels = 1, .pattern_trim = 100},
      {.bits = 8, .channels = 2, .pattern_trim = 100},
      {.bits = 8, .channels = 2, .pattern_trim = 180},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.bits << " bits, " << c.channels << " channels, trim " << c.pattern_trim);
    // The output format is shared state that the render and OutputFormat() below both depend on,
    // so it is set before anything is built.
    OutBits = c.bits;
    OutChannels = c.channels;
    const SongType song = RenderSong({MakeWave({32000, -32000, 9000, 0}, {-5000, 5000, 0, 0})});
    NoteType note = PlainNote(1, 0);
    note.Volume = 150;
    note.TrimHeight = 0;
    TuneType tune = PlainTune({note});
    tune.Volume = 170;
    tune.TrimHeight = c.pattern_trim;
    TrackType track = CycleTrack(TrackKind_BarCycle, {tune});
    Track_MixOutput(track, song);

    // The reference starts from the pattern wave the track has just built, so a difference points
    // to the track's own step and not to the pattern's. Slot 0 of both arrays is a filler, which
    // makes WaveNo 1 the pattern.
    NumberedArray<WaveType> waves{Wave_NewEmpty(), track.Tunes[1].Wave};
    NumberedArray<WavePlaceType> places{{}, {.Start = 0, .WaveNo = 1}};
    WaveType want = Wave_NewEmpty();
    wavecore::Wave_Mix(waves, places, 100, 0, 100, want, OutputFormat());
    EXPECT_EQ(track.Wave, want);
  }
}

// A delay of 100 ticks would move the impulse to position 66151 in a cycle track. Here the result
// equals the source exactly, so the delay is ignored, and the second pattern adds nothing to the
// wave or to the stamp sum.
TEST_F(TrackMix, ASingleFileTrackIsItsFirstPattern) {
  const SongType song = RenderSong({Impulse()});
  TuneType first = PlainTune({PlainNote(1, 0)});
  first.StartTicks = 100;
  TrackType track = CycleTrack(TrackKind_SingleFile, {first, PlainTune({PlainNote(1, 0)})});
  Track_MixOutput(track, song);
  EXPECT_EQ(track.Wave, Impulse());
  EXPECT_EQ(track.Tunes[2].PreparedStamp, 0);  // never built
  EXPECT_EQ(track.StampSum, 11 + track.Tunes[1].PreparedStamp);
}

// The note and the pattern are given different sides, which would call for two channels in stereo
// output. In mono the sides must neither add a channel nor lower the level: the impulse keeps its
// 10000.
TEST_F(TrackMix, WithMonoOutputTheTrackIsMonoWhateverTheSides) {
  OutChannels = 1;
  const SongType song = RenderSong({Impulse()});
  NoteType right = PlainNote(1, 0);
  right.Side = 100;
  TuneType tune = PlainTune({right});
  tune.Side = -50;
  TrackType track = CycleTrack(TrackKind_BarCycle, {tune});
  Track_MixOutput(track, song);
  EXPECT_EQ(track.Wave.Channels, 1);
  EXPECT_EQ(SoundingPositions(track.Wave), std::vector<int32_t>{1});
  EXPECT_EQ(track.Wave.Left[1], 10000);
}

// A bar track of two patterns of three blocks each, on two cached waves, rendered once.
class Rebuild : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    song_ = RenderSong({Impulse(), MakeWave({-7000, 0, 0})});
    track_ = CycleTrack(TrackKind_BarCycle,
                        {PlainTune({PlainNote(1, 0), PlainNote(1, 50), PlainNote(2, 100)}),
                         PlainTune({PlainNote(2, 0), PlainNote(1, 20), PlainNote(1, 40)})});
    Track_MixOutput(track_, song_);
    // The first render counts too, so the counter is cleared to let each test see its own rebuilds
    // alone.
    busy_.Shown = 0;
  }

  // Marks a stored wave, so that a rebuild of it shows.
  static void Mark(WaveType& wave) { wave.Left[2] = 1234; }
  // Sample 2 is 0 in both sources, and the first block of each pattern starts at tick 0, so a
  // rebuilt wave cannot hold 1234 there by chance.
  static bool Marked(const WaveType& wave) { return wave.Left[2] == 1234; }

  SongType song_;
  TrackType track_;
};

TEST_F(Rebuild, ASecondRenderOfAnUnchangedTrackRebuildsNothing) {
  // The copy holds waves and stamps alike, so the comparison also catches a render that changes a
  // stamp without rebuilding.
  const TrackType before = track_;
  Track_MixOutput(track_, song_);
  EXPECT_EQ(busy_.Shown, 0);
  EXPECT_EQ(track_, before);
}

TEST_F(Rebuild, OneBlockEditRebuildsThatBlockItsPatternAndTheTrackOnly) {
  // The marks are written straight into the stored waves with no stamp raised, so the render
  // cannot take them for an edit. A mark that is gone afterwards proves a rebuild.
  for (int32_t b = 1; b <= 3; ++b) Mark(track_.Tunes[1].Blocks[b].Wave.Write());
  Mark(track_.Tunes[2].Wave);
  track_.Tunes[1].Blocks[2].ChangeStamp += 1;
  Track_MixOutput(track_, song_);
  // One each for the block, its pattern and the track. Depth back at 0 shows that each busy notice
  // that was begun was also ended.
  EXPECT_EQ(busy_.Shown, 3);
  EXPECT_EQ(busy_.Depth, 0);
  EXPECT_TRUE(Marked(track_.Tunes[1].Blocks[1].Wave.Read()));
  EXPECT_FALSE(Marked(track_.Tunes[1].Blocks[2].Wave.Read()));
  EXPECT_TRUE(Marked(track_.Tunes[1].Blocks[3].Wave.Read()));
  EXPECT_TRUE(Marked(track_.Tunes[2].Wave));
}

// With source stamps s and s - 1 and a block stamp b, the sum before is b + s and after it (b + 1)
// + (s - 1), the same number. Comparing sums alone would miss the edit, so the render must also
// notice that the block now uses another source.
TEST_F(Rebuild, ANewSourceWhoseStampMakesUpTheOldSumStillRebuilds) {
  // The editor raises the block's stamp by one; the new source's stamp is one lower.
  song_.LoadedWaves[2].ChangeStamp = song_.LoadedWaves[1].ChangeStamp - 1;
  // Renders once to take in the changed stamp of source 2, so that the sums and the count below
  // reflect the block's edit alone.
  Track_MixOutput(track_, song_);
  const int32_t sum_before = track_.StampSum;
  const int32_t block_sum_before = track_.Tunes[1].Blocks[1].PreparedStamp;
  busy_.Shown = 0;

  NoteType& block = track_.Tunes[1].Blocks[1];
  block.SourceNo = 2;
  block.ChangeStamp += 1;
  Track_MixOutput(track_, song_);
  EXPECT_EQ(busy_.Shown, 3);
  EXPECT_EQ(block.PreparedStamp, block_sum_before);
  EXPECT_EQ(track_.StampSum, sum_before);
  // The first sample now comes from source 2, so the new sound has reached the pattern's mix.
  EXPECT_EQ(track_.Tunes[1].Wave.Left[1], -7000);
}

TEST_F(Rebuild, AReloadedSourceRebuildsEveryBlockThatUsesIt) {
  // Source 2 is used by the third block of pattern 1 and the first block of pattern 2. No stamp of
  // a block, pattern or track is touched, so the change has to be found through the source.
  song_.LoadedWaves[2].ChangeStamp += 1;
  Track_MixOutput(track_, song_);
  EXPECT_EQ(busy_.Shown, 2 + 2 + 1);  // two blocks, both patterns, the track
}

}  // namespace
