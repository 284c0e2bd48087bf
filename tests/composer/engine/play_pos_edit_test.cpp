// The play-position list operations: sorting, deleting, the range operations and the clipboard
// text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "composer/engine/play_pos_clip.h"
#include "composer/engine/play_pos_edit.h"
#include "platform/app_error.h"

using namespace songloom;
using ::testing::ElementsAre;

namespace {

// A track with blocks at the given ticks (volume 100, side 0 unless given) and element 0's
// volume 50, side -30.
TrackType TrackAt(const std::vector<PlayPosType>& blocks) {
  TrackType track;
  track.PlayPosCount = static_cast<int32_t>(blocks.size());
  track.PlayPos.Redim(track.PlayPosCount);
  // Element 0 is no block but holds the defaults for new ones. Its 50 and -30 differ from the
  // usual 100 and 0, so a test can tell when they were copied.
  track.PlayPos[0] = {.PosTicks = 0, .Volume = 50, .Side = -30};
  // Blocks count from 1 in the track and from 0 in the vector, hence p - 1.
  for (int32_t p = 1; p <= track.PlayPosCount; ++p) track.PlayPos[p] = blocks[p - 1];
  return track;
}

// An empty list gives a track with no blocks that still has element 0.
TrackType TrackAtTicks(const std::vector<int32_t>& ticks) {
  std::vector<PlayPosType> blocks;
  for (int32_t tick : ticks) blocks.push_back({.PosTicks = tick, .Volume = 100, .Side = 0});
  return TrackAt(blocks);
}

// Every use also checks that the count and the upper bound of the list agree, since an operation
// that changes one must change the other.
std::vector<int32_t> Ticks(const TrackType& track) {
  EXPECT_EQ(track.PlayPosCount, track.PlayPos.Upper());
  std::vector<int32_t> ticks;
  for (int32_t p = 1; p <= track.PlayPosCount; ++p) ticks.push_back(track.PlayPos[p].PosTicks);
  return ticks;
}

}  // namespace

// The volumes 1 to 4 record the original order, so blocks with equal ticks can be told apart
// afterwards. Element 0 gets 999, above every other tick, and would end up last if the sort took
// it in.
TEST(PlayPosSort, EqualPositionsKeepTheirOrderAndElementZeroStays) {
  TrackType track = TrackAt({{.PosTicks = 300, .Volume = 1},
                             {.PosTicks = 100, .Volume = 2},
                             {.PosTicks = 300, .Volume = 3},
                             {.PosTicks = 100, .Volume = 4}});
  track.PlayPos[0].PosTicks = 999;
  PlayPosSort(track.PlayPos);
  EXPECT_THAT(Ticks(track), ElementsAre(100, 100, 300, 300));
  EXPECT_EQ(track.PlayPos[1].Volume, 2);
  EXPECT_EQ(track.PlayPos[2].Volume, 4);
  EXPECT_EQ(track.PlayPos[3].Volume, 1);
  EXPECT_EQ(track.PlayPos[0].PosTicks, 999);
}

// Deleting the last remaining block shrinks the list to element 0 alone, and the defaults must
// survive for later fills.
TEST(PlayPosEdit, DeleteTheOnlyBlockKeepsElementZero) {
  TrackType track = TrackAtTicks({400});
  PlayPos_Delete(track, 1);
  EXPECT_EQ(track.PlayPosCount, 0);
  EXPECT_EQ(track.PlayPos.Upper(), 0);
  EXPECT_EQ(track.PlayPos[0].Volume, 50);
}

// With the last block, 300, put in place of 100, the list reads 0, 300, 200. The sort is what
// brings it to 0, 200, 300.
TEST(PlayPosEdit, DeleteMovesTheLastIntoPlaceAndSorts) {
  TrackType track = TrackAtTicks({0, 100, 200, 300});
  PlayPos_Delete(track, 2);
  EXPECT_THAT(Ticks(track), ElementsAre(0, 200, 300));
}

// The dragged block changes places with the last one: 0 and 200 swap, giving 200, 100, 0. The list
// is left unsorted, and the returned 3 is the block's new index, which replaces the caller's old
// 1.
TEST(PlayPosEdit, DragStartPutsTheBlockLastAndRaisesTheStamp) {
  TrackType track = TrackAtTicks({0, 100, 200});
  EXPECT_EQ(PlayPos_DragStart(track, 1), 3);
  EXPECT_THAT(Ticks(track), ElementsAre(200, 100, 0));
  EXPECT_EQ(track.ChangeStamp, 1);
}

// The steps run from 0 while they stay within 799, so the eighth and last block is at 700. New
// blocks take volume 50 and side -30 from element 0.
TEST(PlayAt_EditRange, FillAddsAtEveryStepWithTheDefaults) {
  TrackType track = TrackAtTicks({});
  PlayPos_Fill(track, 0, 799, 100);
  EXPECT_THAT(Ticks(track), ElementsAre(0, 100, 200, 300, 400, 500, 600, 700));
  EXPECT_EQ(track.PlayPos[8].Volume, 50);
  EXPECT_EQ(track.PlayPos[8].Side, -30);
}

// Both ends belong to the range: 400 and 799 go, while 399 and 800 stay. The list is unsorted on
// purpose, to show that the blocks kept are closed up without being reordered.
TEST(PlayAt_EditRange, RemoveRangeKeepsTheBlocksOutsideInOrder) {
  TrackType track = TrackAtTicks({900, 0, 400, 799, 800, 399});
  PlayPos_RemoveRange(track, 400, 799);
  EXPECT_THAT(Ticks(track), ElementsAre(900, 0, 800, 399));
  EXPECT_EQ(track.PlayPos[0].Volume, 50);
}

// A tick t becomes 0 + 799 + 1 - t, so 0 goes to 800, 100 to 700 and 800 back to 0. Tick 800
// therefore counts as inside although the range ends at 799, while 801 is left alone.
TEST(PlayAt_EditRange, ReverseMirrorsUpToOneTickAfterTheRange) {
  TrackType track = TrackAtTicks({0, 100, 800, 801});
  EXPECT_TRUE(PlayPos_Reverse(track, 0, 799));
  EXPECT_THAT(Ticks(track), ElementsAre(800, 700, 0, 801));
  TrackType outside = TrackAtTicks({900});
  // The result is false when no block lies in the range, which tells the caller that nothing
  // changed.
  EXPECT_FALSE(PlayPos_Reverse(outside, 0, 799));
}

// Only the sign of the side turns: -30 becomes 30 and 0 stays 0. The block at 2000 lies outside
// the range and keeps 40.
TEST(PlayAt_EditRange, InvertSideKeepsTheOrder) {
  TrackType track = TrackAt({{.PosTicks = 500, .Side = -30},
                             {.PosTicks = 100, .Side = 0},
                             {.PosTicks = 2000, .Side = 40}});
  EXPECT_TRUE(PlayPos_InvertSide(track, 0, 999));
  EXPECT_EQ(track.PlayPos[1].Side, 30);
  EXPECT_EQ(track.PlayPos[2].Side, 0);
  EXPECT_EQ(track.PlayPos[3].Side, 40);
  EXPECT_THAT(Ticks(track), ElementsAre(500, 100, 2000));
}

// The move only proposes new blocks and leaves the track as it is. Shifted by -200, the block at
// 100 would land at -100 and is reported through BelowZero without becoming a candidate, while 300
// becomes 100. The block at 900 is outside the range and is never considered.
TEST(PlayAt_EditRange, MoveSeparatesBlocksBelowZeroAndMarksThosePastTheEnd) {
  const TrackType track =
      TrackAt({{.PosTicks = 100, .Volume = 70, .Side = 20}, {.PosTicks = 300}, {.PosTicks = 900}});
  const PlayPosMove left = PlayPos_Move(track, 0, 499, -200, 1000);
  EXPECT_TRUE(left.BelowZero);
  EXPECT_FALSE(left.BeyondEnd);
  ASSERT_EQ(left.Candidates.size(), 1u);
  EXPECT_EQ(left.Candidates[0].PosTicks, 100);

  // Shifted by 800, the blocks land at 900 and 1100. The second is past the end at 1000 but
  // remains a candidate, so the caller can decide before appending.
  const PlayPosMove right = PlayPos_Move(track, 0, 499, 800, 1000);
  EXPECT_FALSE(right.BelowZero);
  EXPECT_TRUE(right.BeyondEnd);
  ASSERT_EQ(right.Candidates.size(), 2u);
  // Volume and side travel with the block; only the tick changes.
  EXPECT_EQ(right.Candidates[0], (PlayPosType{.PosTicks = 900, .Volume = 70, .Side = 20}));

  TrackType moved = track;
  PlayPos_AppendCandidates(moved, right.Candidates, 1000);
  EXPECT_THAT(Ticks(moved), ElementsAre(100, 300, 900, 900)) << "1100 is dropped";
}

// Blocks may share a tick, so a move by 0 doubles the range. The copies are added at the end, as
// 0, 100, 0, 100, and need the sort to stand beside their originals.
TEST(PlayAt_EditRange, MoveByNothingCopiesTheRange) {
  TrackType track = TrackAtTicks({0, 100});
  PlayPos_AppendCandidates(track, PlayPos_Move(track, 0, 799, 0, 1000).Candidates, 1000);
  PlayPosSort(track.PlayPos);
  EXPECT_THAT(Ticks(track), ElementsAre(0, 0, 100, 100));
}

// Ticks 0 to 19998 in steps of 2 make 10000 blocks; 19999 is never reached.
TEST(PlayAt_EditRange, FillOfTenThousandStaysSorted) {
  TrackType track = TrackAtTicks({});
  PlayPos_Fill(track, 0, 19999, 2);
  PlayPosSort(track.PlayPos);
  EXPECT_EQ(track.PlayPosCount, 10000);
  EXPECT_EQ(track.PlayPos[10000].PosTicks, 19998);
}

// Each block is written as volume, side and its distance from the start of the range, so 600 in a
// range from 400 becomes 200 and can be pasted elsewhere. A range without blocks gives the heading
// alone, while a track without blocks gives "Nil".
TEST(PlayPosClipText, BuiltFromTheRangeInListOrder) {
  const TrackType track = TrackAt({{.PosTicks = 400, .Volume = 100, .Side = 0},
                                   {.PosTicks = 600, .Volume = 80, .Side = -50},
                                   {.PosTicks = 800, .Volume = 90, .Side = 0}});
  EXPECT_EQ(PlayPosClipText_Build(track, 400, 799), "Quillavant PlayPosition;100,0,0;80,-50,200");
  EXPECT_EQ(PlayPosClipText_Build(track, 1000, 2000), "Quillavant PlayPosition");
  EXPECT_EQ(PlayPosClipText_Build(TrackAtTicks({}), 0, 100), "Quillavant PlayPosition;Nil");
}

// Distances are added to the paste position 1000, so 200 gives 1200. A value out of range is
// replaced and the block kept: side -120 becomes 0, volume 3000 becomes 100, and distance -40
// becomes 0. A distance of 5000 passes, as this step sets no upper end. The heading must match in
// upper and lower case.
TEST(PlayPosClipText, ReadBackWithItsLimits) {
  const struct {
    const char* text;
    PlayPosClipStatus status;
    std::vector<PlayPosType> blocks;
  } cases[] = {
      {.text = "Quillavant PlayPosition;100,0,0;80,-50,200",
       .status = PlayPosClipStatus::Ok,
       .blocks = {{.PosTicks = 1000, .Volume = 100, .Side = 0},
                  {.PosTicks = 1200, .Volume = 80, .Side = -50}}},
      {.text = "Quillavant PlayPosition;150,-120,40",
       .status = PlayPosClipStatus::Ok,
       .blocks = {{.PosTicks = 1040, .Volume = 150, .Side = 0}}},
      {.text = "Quillavant PlayPosition;3000,0,40",
       .status = PlayPosClipStatus::Ok,
       .blocks = {{.PosTicks = 1040, .Volume = 100, .Side = 0}}},
      {.text = "Quillavant PlayPosition;60,10,-40;70,0,5000",
       .status = PlayPosClipStatus::Ok,
       .blocks = {{.PosTicks = 1000, .Volume = 60, .Side = 10},
                  {.PosTicks = 6000, .Volume = 70, .Side = 0}}},
      {.text = "Quillavant PlayPosition;Nil", .status = PlayPosClipStatus::NoData},
      {.text = "Quillavant PlayPosition", .status = PlayPosClipStatus::NoData},
      {.text = "Quillavant PlayPosition;", .status = PlayPosClipStatus::NoData},
      {.text = "quillavant playposition;100,0,0", .status = PlayPosClipStatus::NotPlayPositions},
      {.text = "Some text from another program", .status = PlayPosClipStatus::NotPlayPositions},
      {.text = "", .status = PlayPosClipStatus::NotPlayPositions},
  };
  for (const auto& c : cases) {
    const PlayPosClip clip = PlayPosClipText_Parse(c.text, 1000);
    EXPECT_EQ(clip.Status, c.status) << c.text;
    // Rows that name no blocks expect an empty list, so a refused or empty text must not leave
    // candidates behind.
    EXPECT_EQ(clip.Candidates, c.blocks) << c.text;
  }
}

// The first text has a good block before the bad one and still throws, so a paste is never half
// done. A block with a missing field fails too, and so does 1e30, a number far too large for a
// 32-bit tick.
TEST(PlayPosClipText, AFieldThatIsNoNumberFailsTheWholeText) {
  for (const char* text : {"Quillavant PlayPosition;100,0,0;x,0,10",
                           "Quillavant PlayPosition;100,0", "Quillavant PlayPosition;100,0,1e30"}) {
    EXPECT_THROW(PlayPosClipText_Parse(text, 0), platform::AppError) << text;
  }
}
