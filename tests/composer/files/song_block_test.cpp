// The song block: every field written and read back, what a reader fills in, damaged lists.
#include <gtest/gtest.h>

#include "composer/files/song_block.h"
#include "platform/app_error.h"
#include "tests/composer/files/song_test_util.h"

using namespace platform;
using namespace songloom;

namespace {

// Checks that SongToLongLst and LongLstToSong undo each other and that damaged lists are refused.
// The writer flattens a song into one list whose element 0 holds the index of the last value. The
// reader fills a song from that list, works out the timing and adds defaults for what a track's
// kind does not store. The tests write the rich song, sometimes altered first, and read it into a
// fresh SongType; where whole songs are compared, it is by their lists.
TEST(SongBlock, EveryStoredFieldSurvivesARoundTrip) {
  const SongType song = MakeRichSong();
  const LongLst list = SongToLongLst(song);
  EXPECT_EQ(list[0], list.Upper());
  SongType read;
  LongLstToSong(read, list);
  EXPECT_EQ(ValuesOf(SongToLongLst(read)), ValuesOf(list));
  EXPECT_EQ(read.Title, "Rich");
  EXPECT_EQ(read.Lyrics, "la la\r\nla");
  EXPECT_EQ(read.EffectSets[1], song.EffectSets[1]);  // Folded and Changed are never set here
  EXPECT_EQ(read.EffectSets[1].VolPans[1].Active, -1);
  EXPECT_EQ(read.EffectSets[1].Wows[1].Graph[0], 0);
}

TEST(SongBlock, DerivedTimingKeepsTheTempo) {
  SongType read;
  LongLstToSong(read, SongToLongLst(MakeRichSong()));
  // A cycle of 3 s in 200 ticks gives 0.015 s per tick, and the totals below follow from it.
  // 13333.3 ticks become 13333 and 66.7 cycles become 67, so the cycles are not simply cut off.
  EXPECT_FLOAT_EQ(read.TickTime, 3.0f / 200);
  EXPECT_EQ(read.Tempo, 150);
  EXPECT_EQ(read.TempoTickTime, read.TickTime) << "the tempo applies where ticks become time";
  EXPECT_EQ(read.TotalTicks, 13333);  // 200 s / 0.015 s
  EXPECT_EQ(read.TotalCycles, 67);    // 200 / 3 = 66.7
}

TEST(SongBlock, ReaderFillsWhatTheFileDoesNotHold) {
  SongType read;
  LongLstToSong(read, SongToLongLst(MakeRichSong()));
  const TuneType& steps = read.Tracks[1].Tunes[1];  // step cycle
  ASSERT_EQ(steps.BlockCount, 5);
  // A step cycle's blocks are not in the file, so the reader makes five with these start ticks.
  // Blocks count from 1 and this array from 0, hence b - 1.
  const int32_t ticks[] = {0, 25, 78, 90, 115};
  for (int b = 1; b <= 5; ++b) {
    EXPECT_EQ(steps.Blocks[b].StartTick, ticks[b - 1]);
    EXPECT_EQ(steps.Blocks[b].Volume, 100);
    EXPECT_EQ(steps.Blocks[b].TrimHeight, 80);
    EXPECT_EQ(steps.Blocks[b].PreparedStamp, -1);
  }
  EXPECT_EQ(steps.TicksPerCycle, read.TicksPerCycle);

  const TuneType& bars = read.Tracks[2].Tunes[1];  // bar cycle
  // The reverse case: a bar cycle stores no steps, so the reader creates one per step of the
  // cycle, switched off.
  EXPECT_EQ(bars.StepCount, read.StepsPerCycle);
  for (int s = 1; s <= bars.StepCount; ++s) {
    EXPECT_EQ(bars.Steps[s].On(), 0);
    EXPECT_EQ(bars.Steps[s].Volume, 100);
    EXPECT_EQ(bars.Steps[s].TrimHeight, 80);
  }
  const TuneType& single = read.Tracks[3].Tunes[1];
  EXPECT_EQ(single.BlockCount, 1);
  EXPECT_EQ(single.Volume, 100);
  EXPECT_EQ(single.Blocks[1].SourceNo, 2);
  EXPECT_EQ(read.Tracks[3].PlayPos[0].Volume, 100);
}

TEST(SongBlock, SingleFileTrackIsWrittenAsItsFirstBlockOnly) {
  SongType song = MakeRichSong();
  TuneType& tune = song.Tracks[3].Tunes[1];
  // The two extra blocks and the second pattern are there to be dropped by the writer. Array and
  // count are changed together because the count is kept separately.
  tune.Blocks.RedimPreserve(3);
  tune.BlockCount = 3;
  song.Tracks[3].Tunes.RedimPreserve(2);
  song.Tracks[3].TuneCount = 2;
  SongType read;
  LongLstToSong(read, SongToLongLst(song));
  EXPECT_EQ(read.Tracks[3].TuneCount, 1);
  EXPECT_EQ(read.Tracks[3].Tunes[1].BlockCount, 1);
}

TEST(SongBlock, NoEffectSetsEndsAfterTheLastPlayPositions) {
  SongType song = MakeRichSong();
  song.EffectSets.Redim(0);
  song.EffectSetCount = 0;
  const TrackType& last = song.Tracks[3];
  const LongLst list = SongToLongLst(song);
  // A play position is written as PosTicks, Side, Volume, so the checks below walk it backwards
  // from the end of the list.
  const PlayPosType& pos = last.PlayPos[last.PlayPosCount];
  EXPECT_EQ(list[list.Upper()], pos.Volume);
  EXPECT_EQ(list[list.Upper() - 1], pos.Side);
  EXPECT_EQ(list[list.Upper() - 2], pos.PosTicks);
}

// Cut short anywhere, or with a field out of range, the list is refused with an error.
TEST(SongBlock, DamagedListsRaiseAnError) {
  const LongLst whole = SongToLongLst(MakeRichSong());
  // Starts with element 0 alone and stops one value short of the whole list. Element 0 keeps the
  // old length, so the list claims more values than it has.
  for (int64_t last = 0; last < whole.Upper(); ++last) {
    LongLst cut = whole;
    cut.RedimPreserve(last);
    SongType read;
    EXPECT_THROW(LongLstToSong(read, cut), AppError) << "cut after " << last;
  }
  struct Case {
    const char* name;
    int64_t at;
    int32_t value;
  };
  // Comes to 31, the place of the first track's first value. Its Kind is three further on, at 34.
  // "abcd" in the five strings gives each the four values counted here.
  const int64_t first_track = 10 + 5 * 4 + 1;  // ten song values, five strings of four values
  const Case cases[] = {
      {.name = "track count above 32767", .at = 1, .value = 40000},
      {.name = "negative track count", .at = 1, .value = -2},
      {.name = "huge effect set count", .at = 7, .value = 0x7FFFFFFF},
      {.name = "show-info byte above 255", .at = 10, .value = 256},
      {.name = "ticks per cycle 0", .at = 3, .value = 0},
      {.name = "tempo 0", .at = 4, .value = 0},
      {.name = "track kind above 255", .at = first_track + 3, .value = 256},
  };
  SongType song = MakeRichSong();
  for (std::string* text :
       {&song.Title, &song.Author, &song.AuthorContact, &song.Lyrics, &song.OpenMessage}) {
    *text = "abcd";  // so the first track's place is known
  }
  const LongLst plain = SongToLongLst(song);
  for (const Case& c : cases) {
    LongLst damaged = plain;
    damaged[c.at] = c.value;
    SongType read;
    EXPECT_THROW(LongLstToSong(read, damaged), AppError) << c.name;
  }
}

}  // namespace
