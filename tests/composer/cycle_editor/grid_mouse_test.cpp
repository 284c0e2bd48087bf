// The pattern grid's mouse on the real grid: rows from heights, block presses, adding, the
// drag and drop, steps, the block menu, the pointer's time, and the property strip.
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include "composer/cycle_editor/grid_geometry.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/engine/tune_block_delete.h"
#include "platform/random.h"
#include "platform/ui/picture_box.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

// Feeds pointer events to the form's grid handlers and checks the track afterwards. Coordinates
// are worked out from the form's current scroll place and open pattern, so they stay right after
// scrolling or after another pattern is chosen.
class PatternGridMouseTest : public CycleEditorTest {
 protected:
  void SetUp() override {
    CycleEditorTest::SetUp();
    // Adding a block draws a random pitch; a fixed seed makes each test repeatable.
    SharedRandom().Seed(5);
  }
  // A snapshot: take it anew after anything that scrolls the grid or changes the current pattern.
  GridPlace Place() {
    return {.PatRowLeft = Form().PatRowLeft,
            .PatRowTop = Form().PatRowTop,
            .CurPatExtraHeight = Form().CurPatExtraHeight,
            .CurTune = Current().CurTune};
  }
  // The middle of row t's block band, and the x of a tick.
  float RowY(int32_t t) { return static_cast<float>(RowTop(Place(), t) + 9); }
  // A tick is 5 pixels wide. Fractions are allowed, so 20.5 points inside a block rather than at
  // its edge.
  float TickPx(double tick) { return static_cast<float>(Form().PatRowLeft + 5 * tick); }
  // Button 1 is the left and 2 the right; in shift, 1 stands for Shift and 2 for Ctrl, so 3 is
  // both.
  void Press(float x, float y, int16_t button = 1, int16_t shift = 0) {
    Form().TunFramPic_MouseDown(button, shift, x, y);
  }
  // Both points are fixed before the press. A press that makes another pattern current moves the
  // rows, so start in the current pattern when the target is in another row.
  void Drag(float from_x, float from_y, float to_x, float to_y, int16_t shift = 0) {
    Press(from_x, from_y, 1, shift);
    Form().TunFramPic_MouseMove(1, shift, to_x, to_y);
    Form().TunFramPic_MouseUp(1, shift, to_x, to_y);
  }
  // Start ticks in the order the blocks are stored, so comparing them also checks that the blocks
  // stay sorted by time.
  std::vector<int32_t> Ticks(int32_t t) {
    std::vector<int32_t> ticks;
    for (int32_t b = 1; b <= Current().Tunes[t].BlockCount; ++b) {
      ticks.push_back(Current().Tunes[t].Blocks[b].StartTick);
    }
    return ticks;
  }
};

TEST_F(PatternGridMouseTest, RowFromHeightAroundTheOpenStrip) {
  UseTrack(TrackKind_BarCycle, {TestTune({}), TestTune({}), TestTune({})});
  Current().CurTune = 2;
  Form().FillUpForm();
  const GridPlace place = Place();
  struct Case {
    float y;
    int32_t row;
  };
  // Row 1 starts at 6, row 2 at 28, the strip runs from 44 to 265, row 3 at 50 + 221.
  const Case cases[] = {
      {.y = 6, .row = 1},   {.y = 24, .row = 1},  {.y = 25, .row = 2},  {.y = 43, .row = 2},
      {.y = 271, .row = 3}, {.y = 286, .row = 3}, {.y = 294, .row = 4}, {.y = -20, .row = -1},
  };
  // The row changes 3 pixels above a row's top: 24 still gives row 1, 25 gives row 2, whose top is
  // 28. The result is not limited to existing patterns, as 294 gives row 4 of three and -20 gives
  // -1, so a caller has to check it.
  for (const Case& c : cases) EXPECT_EQ(RowFromY(place, c.y), c.row) << c.y;
  // Row 3's band is 16 pixels high, from 271 to 286 inclusive.
  EXPECT_TRUE(InBlockBand(place, 3, 271));
  EXPECT_TRUE(InBlockBand(place, 3, 286));
  EXPECT_FALSE(InBlockBand(place, 3, 287));
  EXPECT_TRUE(InStrip(place, 45));
  EXPECT_FALSE(InStrip(place, 44));
  GridPlace scrolled = place;
  // Scrolled down by one row of 22 pixels, height 6 falls on row 2.
  scrolled.PatRowTop = 6 - 22;
  EXPECT_EQ(RowFromY(scrolled, 6), 2);
}

TEST_F(PatternGridMouseTest, PressHitsTheLaterOfOverlappingBlocks) {
  // Block 1 lasts 4 ticks (0.06 s) and covers the start of block 2.
  Song.LoadedWaves.Redim(1);
  Song.LoadedWaveCount = 1;
  Song.LoadedWaves[1].Wave.SampleRate = 44100;
  Song.LoadedWaves[1].Wave.Length = 2646;
  TuneType tune = TestTune({0, 2}, 40);
  tune.Blocks[1].SourceNo = 1;
  UseTrack(TrackKind_BarCycle, {tune});
  Form().FillUpForm();
  // 2646 / 44100 = 0.06 s, at 0.015 s a tick. The presses below rely on this overlap of ticks 2 to
  // 4.
  ASSERT_EQ(Current().Tunes[1].Blocks[1].LengthTicks, 4);
  // Tick 2.5 lies in both blocks and the later one wins; 1.5 lies in block 1 alone.
  Press(TickPx(2.5), RowY(1));
  EXPECT_EQ(Current().Tunes[1].CurBlock, 2);
  Press(TickPx(1.5), RowY(1));
  EXPECT_EQ(Current().Tunes[1].CurBlock, 1);
  // Where block 2 starts, block 1 covers the point: block 1.
  Press(TickPx(2), RowY(1));
  EXPECT_EQ(Current().Tunes[1].CurBlock, 1);
  // Where a block starts and none covers the point, nothing is added.
  Press(TickPx(0), RowY(1));
  EXPECT_EQ(Current().Tunes[1].BlockCount, 2);
  EXPECT_FALSE(Form().Cycle_Modified);
}

TEST_F(PatternGridMouseTest, AddsACopyOfTheCurrentBlockWithASeededPitch) {
  TuneType tune = TestTune({0, 20}, 40);
  tune.Blocks[2].SourceNo = 0;
  tune.Blocks[2].Volume = 70;
  tune.Blocks[2].EffectSetNo = 3;
  tune.CurBlock = 2;
  UseTrack(TrackKind_BarCycle, {tune});
  Form().FillUpForm();
  // Seeded twice with the same value: the first draw works out the expected pitch, the second
  // seeding lets the press draw the same number.
  SharedRandom().Seed(9);
  const int32_t pitch = static_cast<int32_t>(std::nearbyint(SharedRandom().Next() * 20.0f - 10.0f));
  SharedRandom().Seed(9);
  Press(TickPx(10), RowY(1));
  EXPECT_EQ(Ticks(1), (std::vector<int32_t>{0, 10, 20}));
  // The new block is sorted in at tick 10 and becomes number 2; the block it was copied from moves
  // up to 3. Volume and effect set are copied, the pitch is not.
  const NoteType& added = Current().Tunes[1].Blocks[2];
  EXPECT_EQ(added.Volume, 70);
  EXPECT_EQ(added.EffectSetNo, 3);
  EXPECT_EQ(added.Pitch, pitch);
  EXPECT_EQ(Current().Tunes[1].CurBlock, 2);
  EXPECT_EQ(Current().Tunes[1].ChangeStamp, 8);
  EXPECT_TRUE(Form().Cycle_Modified);

  UseTrack(TrackKind_BarCycle, {TestTune({}, 40)});
  // With no current block there is nothing to copy, so the new block gets the default volume 100,
  // trim height 80 and source 0.
  Current().Tunes[1].CurBlock = 0;
  Form().FillUpForm();
  Press(TickPx(4), RowY(1));
  ASSERT_EQ(Current().Tunes[1].BlockCount, 1);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].Volume, 100);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].TrimHeight, 80);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].SourceNo, 0);
}

TEST_F(PatternGridMouseTest, DropsMoveCopyOrChangeNothing) {
  UseTrack(TrackKind_BarCycle, {TestTune({0, 20}, 40), TestTune({5}, 40)});
  Form().FillUpForm();
  // Press and release without moving.
  Drag(TickPx(20.5), RowY(1), TickPx(20.5), RowY(1));
  EXPECT_EQ(Ticks(1), (std::vector<int32_t>{0, 20}));
  EXPECT_FALSE(Form().Cycle_Modified);
  // A move.
  Drag(TickPx(20.5), RowY(1), TickPx(30.5), RowY(1));
  EXPECT_EQ(Ticks(1), (std::vector<int32_t>{0, 30}));
  EXPECT_TRUE(Form().Cycle_Modified);
  // Ctrl copies, Ctrl+Shift moves.
  Drag(TickPx(30.5), RowY(1), TickPx(10.5), RowY(1), 2);
  EXPECT_EQ(Ticks(1), (std::vector<int32_t>{0, 10, 30}));
  Drag(TickPx(30.5), RowY(1), TickPx(35.5), RowY(1), 3);
  EXPECT_EQ(Ticks(1), (std::vector<int32_t>{0, 10, 35}));
  // Onto another pattern: copied there, the source pattern stays current.
  Drag(TickPx(10.5), RowY(1), TickPx(12.5), RowY(2));
  EXPECT_EQ(Ticks(1), (std::vector<int32_t>{0, 10, 35}));
  // The copy lands on the whole tick 12 and is sorted in behind the block at 5.
  EXPECT_EQ(Ticks(2), (std::vector<int32_t>{5, 12}));
  EXPECT_EQ(Current().CurTune, 1);
  // Before tick 0 or past the pattern's end: nothing.
  Drag(TickPx(10.5), RowY(1), TickPx(-2), RowY(1));
  Drag(TickPx(10.5), RowY(1), TickPx(42), RowY(1));
  // The pattern has 40 ticks, so neither -2 nor 42 is a place for a block; it stays at 10 and is
  // not removed.
  EXPECT_EQ(Ticks(1), (std::vector<int32_t>{0, 10, 35}));
}

TEST_F(PatternGridMouseTest, BlocksAddedCopiedOrDeletedSetTheScrollRangeAtOnce) {
  UseTrack(TrackKind_BarCycle, {TestTune({0}, 200)});
  Form().FillUpForm();
  // The default window's grid is 750 wide, 734 beside the vertical bar: 1000 - 375.
  QScrollBar* bar = Form().TunFramHScroll;
  ASSERT_EQ(bar->maximum(), 625);
  // Scrolled fully right, the rows start at 10 - 625 = -615, which puts tick 160 at pixel 185,
  // inside the grid.
  bar->setValue(625);
  // Ticks 160 to 196 in twos are 19 presses, 20 blocks with the one at 0. TickPx is asked for each
  // press, as the rows may have moved.
  for (int32_t tick = 160; tick <= 196; tick += 2) Press(TickPx(tick), RowY(1));
  ASSERT_EQ(Current().Tunes[1].BlockCount, 20);
  // The columns from 800 run 37 apart: the last at 800 + 18 x 37 = 1466, the box to 1498; 10
  // pixels of grid before tick 0's frame and 10 after the box's edge, in 734.
  EXPECT_EQ(bar->maximum(), 10 + 1498 + 10 - 734);
  Drag(TickPx(196.5), RowY(1), TickPx(198.5), RowY(1), 2);
  EXPECT_EQ(Ticks(1).back(), 198);
  // One more block pushes one more column out by 37 pixels, so the maximum grows from 784 to 821.
  EXPECT_EQ(bar->maximum(), 10 + 1498 + 37 + 10 - 734);

  while (Current().Tunes[1].BlockCount > 6) {
    // The delete button works on the current block, so choosing the last one takes them off from
    // the end.
    Current().Tunes[1].CurBlock = Current().Tunes[1].BlockCount;
    Form().EditBtnMode = 7;  // the delete picture's button
    Form().StepEditBtn_Click();
  }
  // Six blocks remain, the last at tick 168. Its column is at 800 + 4 x 37 = 948 and the box ends
  // at 980, which needs only 10 + 980 + 10 - 734 = 266, so the pattern's own length decides again.
  EXPECT_EQ(bar->maximum(), 625);
}

TEST_F(PatternGridMouseTest, StepsAreSelectedFirstAndToggledAfter) {
  UseTrack(TrackKind_StepCycle, {TestTune({}), TestTune({})});
  Form().FillUpForm();
  // Steps are 37 pixels wide and numbered from 1; 5 pixels in is clear of the left edge.
  const auto step_x = [this](int32_t s) {
    return static_cast<float>(Form().PatRowLeft + 37 * (s - 1) + 5);
  };
  const int32_t before = Current().Tunes[2].Steps[3].On();
  // The first press only makes the row and the step current; the step's state must not change yet.
  Press(step_x(3), RowY(2));
  EXPECT_EQ(Current().CurTune, 2);
  EXPECT_EQ(Current().Tunes[2].CurStep, 3);
  EXPECT_EQ(Current().Tunes[2].Steps[3].On(), before);
  // The step is current now, yet the right button still does not toggle it.
  Press(step_x(3), RowY(2), 2);
  EXPECT_EQ(Current().Tunes[2].Steps[3].On(), before);
  EXPECT_FALSE(Form().Cycle_Modified);
  // RowY is worked out again for each press: the first one made pattern 2 current, so the strip
  // that pushed row 2 down is now open below it.
  Press(step_x(3), RowY(2));
  EXPECT_EQ(Current().Tunes[2].Steps[3].On(), 1 - before);
  EXPECT_EQ(Current().Tunes[2].ChangeStamp, 8);
  EXPECT_TRUE(Form().Cycle_Modified);
}

TEST_F(PatternGridMouseTest, PointerTimeReadsTheTickAndItsSeconds) {
  UseTrack(TrackKind_BarCycle, {TestTune({}, 48)});
  Form().FillUpForm();
  Form().TunFramPic_MouseMove(0, 0, TickPx(40), RowY(1));
  // 40 ticks of 0.015 s each are 0.600 s.
  EXPECT_EQ(Form().PosTimeLbl->text().toStdString(), "40, 0.600s");
  Form().TunFramPic_MouseMove(0, 0, TickPx(49), RowY(1));
  // Tick 49 is past the pattern's 48, and the old time must be cleared rather than left standing.
  EXPECT_EQ(Form().PosTimeLbl->text().toStdString(), "");
  // The pattern's ticks sound at the song's tempo, whichever way it was set.
  Song.Tempo = 150;
  Form().TunFramPic_MouseMove(0, 0, TickPx(40), RowY(1));
  // A tick now lasts 0.010 s. The label follows the new tempo at the next move, without the form
  // being filled again.
  EXPECT_EQ(Form().PosTimeLbl->text().toStdString(), "40, 0.400s");
}

// Adds heights measured from the top of the detail strip, the area opened below the current
// pattern's row.
class PatternStripTest : public PatternGridMouseTest {
 protected:
  float StripY(int32_t offset) { return static_cast<float>(StripTop(Place()) + offset); }
};

TEST_F(PatternStripTest, PushedColumnsFollowTheirBlocks) {
  UseTrack(TrackKind_BarCycle, {TestTune({0, 3, 150}, 160)});
  Form().FillUpForm();
  // The blocks start at pixels 0, 15 and 750. Columns keep 37 apart, so the second is pushed from
  // 15 to 37 and this x falls in it. Moving the pointer is enough to choose its block.
  Form().TunFramPic_MouseMove(0, 0, 10 + 37 + 5, StripY(10));
  EXPECT_EQ(Current().Tunes[1].CurBlock, 2);
  EXPECT_TRUE(Form().BarHilightImg->isVisibleTo(&Form()));
  // The highlight stays at the block's true place, 15 pixels in, while the button below sits at
  // the pushed column, 37.
  EXPECT_EQ(Form().BarHilightImg->x(), 10 + 15);
  EXPECT_TRUE(Form().StepEditBtn->isVisibleTo(&Form()));
  EXPECT_EQ(Form().StepEditBtn->x(), 10 + 37 - 1);
  EXPECT_EQ(Form().EditBtnMode, 3);
  EXPECT_EQ(Form().StepEditBtn->toolTip().toStdString(), "Select Instrument sound");
  EXPECT_EQ(Form().StepEditBtn->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            Form().FileOffPic);

  // The third column has room and stays under its block at 750. The height alone now picks the
  // button: offset 180 gives mode 4, offset 200 the delete button, mode 7.
  Form().TunFramPic_MouseMove(0, 0, 10 + 750 + 5, StripY(180));
  EXPECT_EQ(Current().Tunes[1].CurBlock, 3);
  EXPECT_EQ(Form().EditBtnMode, 4);
  EXPECT_EQ(Form().StepEditBtn->y(), StripTop(Place()) + 174);
  Form().TunFramPic_MouseMove(0, 0, 10 + 750 + 5, StripY(200));
  EXPECT_EQ(Form().EditBtnMode, 7);
  EXPECT_EQ(Form().StepEditBtn->toolTip().toStdString(), "Delete this bar/block");
  // Hovering chose blocks and showed buttons, but that does not count as an edit.
  EXPECT_FALSE(Form().Cycle_Modified);
}

TEST_F(PatternStripTest, KeysSetThePitchOnce) {
  UseTrack(TrackKind_BarCycle, {TestTune({0}, 16)});
  Form().FillUpForm();
  // The marks of the drawn keyboard are the keys of the hit map.
  for (int32_t k = 1; k <= 12; ++k) {
    // 10 is the rows' left edge, 1 the offset of the keyboard and 3 a point inside the key's mark.
    const float x = static_cast<float>(10 + 1 + Form().MiniKeyMarkX[k] + 3);
    Form().TunFramPic_MouseDown(1, 0, x, StripY(26 + Form().MiniKeyMarkY[k] + 3));
    EXPECT_EQ(Current().Tunes[1].Blocks[1].Pitch, k - 1) << k;
    // The second octave is drawn 73 pixels lower and sounds 12 lower: key 1 gives 0 above and -12
    // here.
    Form().TunFramPic_MouseDown(1, 0, x, StripY(26 + 73 + Form().MiniKeyMarkY[k] + 3));
    EXPECT_EQ(Current().Tunes[1].Blocks[1].Pitch, k - 13) << k;
  }
  EXPECT_TRUE(Form().Cycle_Modified);
  Form().Cycle_Modified = false;
  // The loop ended on key 12 of the lower octave, pitch 12 - 13 = -1. The second press below hits
  // that same key and so must not raise the stamp.
  const int32_t stamp = Current().Tunes[1].Blocks[1].ChangeStamp;
  // The seam between the octaves is no key; the note's own pitch changes nothing.
  Form().TunFramPic_MouseDown(1, 0, 35, StripY(26 + 73));
  Form().TunFramPic_MouseDown(1, 0, static_cast<float>(10 + 1 + 24), StripY(26 + 73 + 10));
  EXPECT_EQ(Current().Tunes[1].Blocks[1].Pitch, -1);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].ChangeStamp, stamp);
  EXPECT_FALSE(Form().Cycle_Modified);
}

TEST_F(PatternStripTest, OffStepsAreSelectedOnlyAndSingleFilesHaveNoDelete) {
  UseTrack(TrackKind_StepCycle, {TestTune({})});
  Form().FillUpForm();
  // Step 2 is off.
  ASSERT_EQ(Current().Tunes[1].Steps[2].On(), 0);
  Form().TunFramPic_MouseMove(0, 0, 10 + 37 + 5, StripY(10));
  EXPECT_EQ(Current().Tunes[1].CurStep, 2);
  // An off step can be chosen, but it offers no button to edit its sound.
  EXPECT_FALSE(Form().StepEditBtn->isVisibleTo(&Form()));
  Form().TunFramPic_MouseMove(0, 0, 10 + 5, StripY(180));
  // At this height a step gets mode 2, where a bar pattern's block gets 4.
  EXPECT_EQ(Form().EditBtnMode, 2);

  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  Form().TunFramPic_MouseMove(0, 0, 15, StripY(200));
  // Offset 200 is where a bar block has its delete button; a single file shows none there, and
  // mode 0 leaves a click nothing to act on.
  EXPECT_FALSE(Form().StepEditBtn->isVisibleTo(&Form()));
  EXPECT_EQ(Form().EditBtnMode, 0);
  Form().TunFramPic_MouseMove(0, 0, 15, StripY(10));
  // The sound button of a single file has its own mode, 5 instead of the bar block's 3.
  EXPECT_EQ(Form().EditBtnMode, 5);
}

}  // namespace
