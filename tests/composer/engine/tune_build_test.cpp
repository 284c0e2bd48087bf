// Laying out and mixing a pattern's blocks or steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "composer/engine/effect_default.h"
#include "composer/engine/output_format.h"
#include "composer/engine/tune_build.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/engine/render_test_song.h"
#include "wave_core/wave_volume_trim.h"

using namespace wavecore;
using namespace songloom;

namespace {

using TuneBuild = RenderTest;

// The starts and the end count samples from 0; PositionsOf turns the starts into the 1-based
// positions that SoundingPositions reports.
struct LayoutCase {
  int32_t tempo;
  std::vector<int32_t> starts;  // placements of the note in repeats 1 to 4
  int32_t end;                  // placement of the end marker
};

std::vector<int32_t> PositionsOf(const std::vector<int32_t>& starts) {
  std::vector<int32_t> positions;
  for (const int32_t start : starts) positions.push_back(start + 1);
  return positions;
}

TEST_F(TuneBuild, ABarPatternPlacesEachBlockInEveryRepeatShortenedOnceByTheTempo) {
  // A block at tick 50 of a 200-tick bar, 4 repeats, TempoTickTime 0.015.
  const LayoutCase cases[] = {
      {.tempo = 100, .starts = {33075, 165375, 297675, 429975}, .end = 529200},
      // 16537.4996..: the single-precision 0.015 lies just below it.
      {.tempo = 200, .starts = {16537, 82687, 148837, 214987}, .end = 264600},
      {.tempo = 50, .starts = {66150, 330750, 595350, 859950}, .end = 1058400},
      {.tempo = 80, .starts = {41344, 206719, 372094, 537469}, .end = 661500},
  };
  // At tempo 100 tick 50 lies at 50 x 0.015 x 44100 = 33075, and each repeat adds a bar of 132300,
  // so the second is at 165375. Tempo 80 divides by 0.8 once: 41343.75 rounds to 41344. Applying
  // the tempo twice, or rounding the bar before repeating it, would move the later starts.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.tempo);
    const SongType song = RenderSong({Impulse()}, c.tempo);
    TuneType tune = PlainTune({PlainNote(1, 50)});
    tune.Repeats = 4;
    Tune_BuildWave(tune, TrackKind_BarCycle, song);
    EXPECT_EQ(SoundingPositions(tune.Wave), PositionsOf(c.starts));
    // The end marker takes one sample of its own, hence the 1 above its place.
    EXPECT_EQ(tune.Wave.Length, c.end + 1);
  }
}

TEST_F(TuneBuild, AStepPatternPlacesTheStepsThatAreOnShortenedOnceByTheTempo) {
  // Step 3 of 8 on, 16 steps to a 3-second cycle, 4 repeats; halves go to even.
  const LayoutCase cases[] = {
      {.tempo = 100, .starts = {16538, 82688, 148838, 214988}, .end = 264600},
      {.tempo = 200, .starts = {8269, 41344, 74419, 107494}, .end = 132300},
      {.tempo = 50, .starts = {33075, 165375, 297675, 429975}, .end = 529200},
      {.tempo = 80, .starts = {20672, 103359, 186047, 268734}, .end = 330750},
  };
  // Step 3 starts two steps in: 2 / 16 x 3 s x 44100 = 16537.5, which goes to the even 16538. A
  // repeat spans the pattern's 8 steps, not the 16 of a cycle, so it adds 66150, and four repeats
  // end at 264600.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.tempo);
    const SongType song = RenderSong({Impulse()}, c.tempo);
    std::vector<NoteType> steps(8, PlainNote(1, 0));
    // The vector counts from 0, so this is Steps[3] of the tune.
    steps[2].On() = 1;
    TuneType tune = PlainTune({}, steps);
    tune.Repeats = 4;
    Tune_BuildWave(tune, TrackKind_StepCycle, song);
    EXPECT_EQ(SoundingPositions(tune.Wave), PositionsOf(c.starts));
    EXPECT_EQ(tune.Wave.Length, c.end + 1);
    // Steps that are off are neither prepared nor counted.
    EXPECT_EQ(tune.Steps[1].PreparedStamp, -1);
    // Step 3 alone enters the sum, so an edit to a step that is off does not reach it through that
    // step's prepared stamp.
    EXPECT_EQ(tune.PreparedStamp, 7 + TrackKind_StepCycle + tune.Steps[3].PreparedStamp);
  }
}

struct SilentCase {
  const char* name;
  int32_t kind;
  int32_t repeats;
  int32_t want_length;  // the end marker's place + 1
};

TEST_F(TuneBuild, APatternWithNothingToPlayIsSilentForItsFullLength) {
  // The length comes from the end marker, not from notes. Two bars give 2 x 132300 + 1 = 264601,
  // three rounds of 8 steps give 3 x 66150 + 1 = 198451, and no repeats leave the marker alone,
  // one sample long.
  const SilentCase cases[] = {
      {.name = "bar cycle without blocks",
       .kind = TrackKind_BarCycle,
       .repeats = 2,
       .want_length = 264601},
      {.name = "step cycle with every step off",
       .kind = TrackKind_StepCycle,
       .repeats = 3,
       .want_length = 198451},
      {.name = "no repeats", .kind = TrackKind_BarCycle, .repeats = 0, .want_length = 1},
  };
  const SongType song = RenderSong({Impulse()});
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No blocks and eight steps that are off: the same tune is empty for either kind of cycle.
    TuneType tune = PlainTune({}, std::vector<NoteType>(8, PlainNote(1, 0)));
    tune.Repeats = c.repeats;
    Tune_BuildWave(tune, c.kind, song);
    EXPECT_EQ(tune.Wave.Length, c.want_length);
    EXPECT_EQ(SoundingPositions(tune.Wave), std::vector<int32_t>{});
  }
}

// The bar by itself would end with its marker at 132301. The note starts at 131638 and has 5000
// samples, so it runs on to 136638 and must not be cut at the end of the bar.
TEST_F(TuneBuild, ANoteThatOutlastsThePatternMakesItLonger) {
  const SongType song = RenderSong({MakeWave(std::vector<Sample>(5000, 100))});
  TuneType tune = PlainTune({PlainNote(1, 199)});
  Tune_BuildWave(tune, TrackKind_BarCycle, song);
  EXPECT_EQ(tune.Wave.Length, 131638 + 5000);  // 0.015 x 199 x 44100 = 131638.497..
}

TEST_F(TuneBuild, TheMixWorksOnCopiesOfThePreparedNotes) {
  const SongType song = RenderSong({Impulse()});
  TuneType tune = PlainTune({PlainNote(1, 0), PlainNote(1, 100)});
  // A side makes the pattern stereo, so the mix has to pan and widen its notes. The stored block
  // waves must still be the mono source afterwards, because a later render reuses them for blocks
  // that have not changed.
  tune.Side = 40;
  Tune_BuildWave(tune, TrackKind_BarCycle, song);
  EXPECT_EQ(tune.Wave.Channels, 2);
  EXPECT_EQ(tune.Blocks[1].Wave, Impulse());
  EXPECT_EQ(tune.Blocks[2].Wave, Impulse());
}

// The source's 12000 is below the trim limit of about 16384, so a clip before the effects leaves
// it alone. The effect then raises it to about 48000, past full scale. A peak of exactly 16384 can
// therefore only come from a clip made after the effects.
TEST_F(TuneBuild, TheTrimHeightClipsOnceMoreAfterThePatternsEffects) {
  SongType song = RenderSong({MakeWave(std::vector<Sample>(400, 12000))});
  song.EffectSetCount = 1;
  song.EffectSets.Redim(1);
  EffectSetType& set = song.EffectSets[1];
  set.VolPanCount = 1;
  set.VolPans.Redim(1);
  // The defaults set up the columns, so they come before the loop that overwrites each column's
  // volume.
  Effect_DefaultVolPan(set.VolPans[1]);
  // Volume step 50 is about four times louder.
  for (int32_t c = 1; c <= set.VolPans[1].ColumnCount; ++c) set.VolPans[1].Columns[c].Volume = 50;
  set.VolPans[1].Active = 1;
  set.VolPans[1].OrderNo = 1;

  TuneType tune = PlainTune({PlainNote(1, 0)});
  tune.TrimHeight = 50;
  tune.EffectSetNo = 1;
  Tune_BuildWave(tune, TrackKind_BarCycle, song);
  const auto [low, high] = std::minmax_element(tune.Wave.Left.begin(), tune.Wave.Left.end());
  EXPECT_EQ(*high, 16384);  // 32767 x 0.5, the half to even
  EXPECT_GE(*low, -16384);
}

// Checks that clipping an already clipped pattern again at the same height gives the same wave,
// for each height from 0 to 200 in both sample sizes. As long as this holds, the second clip
// matters only when effects have run in between.
TEST_F(TuneBuild, WithoutEffectsTheSecondClipAtTheTrimHeightChangesNothing) {
  // Two loud blocks on top of each other reach past full scale both ways.
  const SongType song = RenderSong({MakeWave({30000, -30000, 20000, -20000, 127, -128, 300})});
  for (const int32_t bits : {16, 8}) {
    OutBits = bits;
    for (int32_t trim = 0; trim <= 200; ++trim) {
      SCOPED_TRACE(testing::Message() << bits << " bits, trim height " << trim);
      TuneType tune = PlainTune({PlainNote(1, 0), PlainNote(1, 0)});
      tune.TrimHeight = trim;
      Tune_BuildWave(tune, TrackKind_BarCycle, song);
      // An assertion that stops at the first difference, as 402 combinations could otherwise each
      // print a whole wave.
      ASSERT_EQ(tune.Wave, Wave_VolumeTrim(tune.Wave, 100, trim));
    }
  }
}

TEST_F(TuneBuild, ASingleFilePatternIsItsFirstBlockAndIgnoresThePatternsSettings) {
  SongType song = RenderSong({Impulse()});
  song.EffectSetCount = 1;
  song.EffectSets.Redim(1);
  song.EffectSets[1].ReverseCount = 1;
  song.EffectSets[1].Reverses.Redim(1);
  // A reversal over the whole range would move the impulse to the other end of the wave, so an
  // effect applied by mistake would show.
  song.EffectSets[1].Reverses[1] = ReverseEffectType{.Active = 1, .OrderNo = 1, .Range = {0, 100}};
  TuneType tune = PlainTune({PlainNote(1, 50), PlainNote(1, 0)});
  // Each of these settings, and the block's own start at tick 50, would change the wave in a cycle
  // pattern: more repeats, another level or another place. The result must still equal the source.
  tune.Repeats = 4;
  tune.StartTicks = 30;
  tune.Volume = 10;
  tune.TrimHeight = 5;
  tune.EffectSetNo = 1;
  Tune_BuildWave(tune, TrackKind_SingleFile, song);
  EXPECT_EQ(tune.Wave, Impulse());
  // Only block 1 is prepared.
  EXPECT_EQ(tune.Blocks[2].PreparedStamp, -1);
}

}  // namespace
