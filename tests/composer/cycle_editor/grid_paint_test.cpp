// The pattern grid's painting, probed pixel by pixel on the grid's image.
#include <QDir>
#include <QLabel>
#include <QScrollBar>

#include "composer/cycle_editor/grid_geometry.h"
#include "composer/cycle_editor/picture_label.h"
#include "platform/ui/picture_box.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

// The tests share one path: UseTrack loads a track, FillUpForm or Tune_DrawAll paints it, and the
// helpers compare pixels or whole pictures with what the layout arithmetic predicts. The helpers
// read the form's scroll and height fields at the moment of the call, so a position must be worked
// out after the painting or scrolling it is meant to describe.
class PatternGridPaintTest : public CycleEditorTest {
 protected:
  BgrColor Pixel(int x, int y) { return BgrOf(Form().TunFramPic->Image.pixel(x, y)); }
  // The picture lies on the grid with its top-left corner at (x, y).
  bool PictureAt(const QImage& picture, int x, int y) {
    // Pixels that a copy takes from beyond the image come back as zero, so a picture hanging over
    // the grid's edge does not match unless it is black there.
    const QImage grid = Form().TunFramPic->Image.copy(x, y, picture.width(), picture.height());
    // QImage's comparison also fails on differing formats, so the picture is brought to the grid's
    // format first and only the pixels decide.
    return grid == picture.convertToFormat(grid.format());
  }
  // The row's top depends on which pattern is open, since the open one pushes the later rows down.
  // That is why the current pattern goes in along with the scroll position, and why a result kept
  // across a change of either is stale.
  int32_t Base(int32_t t) {
    return RowBase(RowTop({.PatRowLeft = Form().PatRowLeft,
                           .PatRowTop = Form().PatRowTop,
                           .CurPatExtraHeight = Form().CurPatExtraHeight,
                           .CurTune = Current().CurTune},
                          t));
  }
  // The marker of key k (1 C .. 12 B) on a mini keyboard octave drawn at (x, y): the centre
  // pixel of the marker sprite.
  bool MarkedAt(int32_t x, int32_t y, int32_t k) {
    // One pixel stands for the whole sprite: (3, 3) in the sprite must appear at the key's mark
    // position plus 3 both ways.
    const QImage& sprite = Form().SourcePic[0];
    return Pixel(x + Form().MiniKeyMarkX[k] + 3, y + Form().MiniKeyMarkY[k] + 3) ==
           BgrOf(sprite.pixel(3, 3));
  }
};

// Sixteen ticks give 17 marks, because both ends of the pattern are marked. Marks on multiples of
// 8 are the longest and black, other multiples of 4 are one pixel shorter, and the rest are two
// pixels long, both in grey.
TEST_F(PatternGridPaintTest, TickMarksOfASixteenTickPattern) {
  UseTrack(TrackKind_BarCycle, {TestTune({}, 16)});
  Form().FillUpForm();
  const int32_t top = 5;
  for (int32_t i = 0; i <= 16; ++i) {
    // A tick is 5 pixels wide and the pattern starts at 10, so the marks run from x = 9 for tick 0
    // to x = 89 for tick 16, each with a white pixel to its right.
    const int32_t x = 10 + 5 * i - 1;
    const int32_t length = i % 8 == 0 ? 4 : i % 4 == 0 ? 3 : 2;
    const BgrColor colour = i % 8 == 0 ? 0x000000 : 0x808080;
    for (int32_t y = top - length; y < top; ++y) {
      EXPECT_EQ(Pixel(x, y), colour) << i << "," << y;
      EXPECT_EQ(Pixel(x + 1, y), 0xFFFFFFu) << i << "," << y;
    }
    // The pixel above a mark must be plain background, which proves the length is exact. For the
    // longest mark this is row 5 - 4 - 1 = 0, the top row of the image.
    EXPECT_EQ(Pixel(x, top - length - 1), Form().PatRowBackColor) << i;
  }
}

// Pattern 3 is probed with pattern 2 open and then with pattern 1 open. One open pattern lies
// above it in both cases, so its top edge must stay at the same height.
TEST_F(PatternGridPaintTest, RowsBelowTheCurrentPatternMoveDown) {
  UseTrack(TrackKind_BarCycle, {TestTune({}), TestTune({}), TestTune({})});
  for (const int32_t current : {2, 1}) {
    Current().CurTune = current;
    Form().FillUpForm();
    // Two rows of 22 and the open pattern's extra 221 put the third row's top line at 6 + 44 + 221
    // - 1 = 270.
    const int32_t top = 6 + 44 + 221 - 1;
    EXPECT_EQ(Pixel(12, top), 0x000000u) << current;
    EXPECT_EQ(Pixel(12, top - 1), Form().PatRowBackColor) << current;
  }
}

// Blocks at ticks 0, 1 and 40 would start at x = 10, 15 and 210. The second is too close to the
// first, so its column moves to 47, which is 37 further on; the third has room and stays at 210.
// Pictures are drawn one pixel inside their column, hence 11, 48 and 211.
TEST_F(PatternGridPaintTest, DetailColumnsKeepApartAndReturnToTheirBlocks) {
  TuneType tune = TestTune({0, 1, 40});
  // Giving the middle block a source makes its column show the picture for a file that is present,
  // while its neighbours keep the other one. The source number counts from 1, like the array of
  // loaded waves.
  tune.Blocks[2].SourceNo = 1;
  Song.LoadedWaves.Redim(1);
  Song.LoadedWaveCount = 1;
  Song.LoadedWaves[1].Wave.SampleRate = 44100;
  UseTrack(TrackKind_BarCycle, {tune});
  Form().FillUpForm();
  const int32_t base = Base(1);
  EXPECT_TRUE(PictureAt(Form().FileOffPic, 11, base + 3));
  EXPECT_TRUE(PictureAt(Form().FileOnPic, 48, base + 3));
  EXPECT_TRUE(PictureAt(Form().FileOffPic, 211, base + 3));
  EXPECT_TRUE(PictureAt(Form().StepMorePropPic, 48, base + 175));
  EXPECT_TRUE(PictureAt(Form().DeleteBtnPic, 211, base + 198));
  // Pushing the columns apart concerns the drawing alone: block 1 still lasts the single tick up
  // to the start of block 2.
  EXPECT_EQ(Current().Tunes[1].Blocks[1].LengthTicks, 1);
}

TEST_F(PatternGridPaintTest, CrowdedBlocksCanAllBeReachedScrolledFullyRight) {
  // Twenty blocks 2 ticks apart at the end of a 200-tick pattern push their detail columns far
  // past the pattern's own length, and past the range that length alone gives.
  std::vector<int32_t> ticks;
  // The ticks run 160, 162 and so on to 198, which makes twenty blocks 10 pixels apart, much
  // closer than their detail columns can stand.
  for (int32_t tick = 160; tick < 200; tick += 2) ticks.push_back(tick);
  UseTrack(TrackKind_BarCycle, {TestTune(ticks, 200)});
  Form().FillUpForm();
  ASSERT_EQ(Form().width(), 1000);  // the default 15000 twips
  QScrollBar* bar = Form().TunFramHScroll;
  bar->setValue(bar->maximum());
  // The rows' left edge is 10 less the bar's value, so this confirms that moving the bar has
  // already shifted the grid before any column is worked out.
  ASSERT_EQ(Form().PatRowLeft, 10 - bar->maximum());

  const TuneType& tune = Current().Tunes[1];
  // The columns are computed from the scrolled left edge, so this is the last column's place on
  // the picture as it now stands and not its place within the pattern.
  const int32_t last = DetailColumns({.PatRowLeft = Form().PatRowLeft}, tune).back();
  // The vertical scroll bar covers the right side of the picture, so its width does not count as
  // visible room for the last column.
  const int32_t shown = Form().TunFramPic->width() - Form().TunFramVScroll->width();
  EXPECT_LE(last + 1 + kItemWidth, shown);
  const int32_t base = Base(1);
  EXPECT_TRUE(PictureAt(Form().FileOffPic, last + 1, base + kSourceItemTop));
  EXPECT_TRUE(PictureAt(Form().StepMorePropPic, last + 1, base + kMorePropItemTop));
  EXPECT_TRUE(PictureAt(Form().DeleteBtnPic, last + 1, base + kDeleteItemTop));
  // The columns stand inside the open pattern's box, whose right edge follows the last one.
  const int32_t y = base + kDeleteItemTop + 5;
  // Going right from the last item, one pixel still belongs to the box's blue filling, the next is
  // its white frame and the one after is background. A box that ended at the pattern's own length
  // would fail here.
  EXPECT_EQ(Pixel(last + 1 + kItemWidth, y), 0xFFC0C0u);
  EXPECT_EQ(Pixel(last + 2 + kItemWidth, y), 0xFFFFFFu);
  EXPECT_EQ(Pixel(last + 3 + kItemWidth, y), Form().PatRowBackColor);
  EXPECT_EQ(Pixel(last + 1 + kItemWidth, base + Form().CurPatExtraHeight), 0xFFFFFFu);

  // The pointer over the last delete picture offers that block's delete.
  Form().TunFramPic_MouseMove(0, 0, static_cast<float>(last + 15), static_cast<float>(y));
  EXPECT_EQ(Form().EditBtnMode, 7);
  // Moving the pointer also makes the block under it the current one. The tune is held by
  // reference, so the change is seen here without fetching it again.
  EXPECT_EQ(tune.CurBlock, tune.BlockCount);
  Form().grab().save(QDir::temp().filePath("cycle_editor_crowded_blocks.png"));
}

// The keyboard has two octaves, the upper for pitches from 0 and the lower, 73 pixels further
// down, for negative ones. Pitch 0 marks upper key 1 and pitch -1 marks lower key 12. Pitches past
// either end stay on the outermost key: 12 marks upper key 12 as 11 does, and -40 marks lower key
// 1.
TEST_F(PatternGridPaintTest, MiniKeyboardMarksThePitchClamped) {
  UseTrack(TrackKind_BarCycle, {TestTune({0})});
  struct Case {
    int32_t pitch;
    bool upper;
    int32_t key;
  };
  const Case cases[] = {
      {.pitch = 11, .upper = true, .key = 12},  {.pitch = 12, .upper = true, .key = 12},
      {.pitch = 0, .upper = true, .key = 1},    {.pitch = -1, .upper = false, .key = 12},
      {.pitch = -40, .upper = false, .key = 1},
  };
  for (const Case& c : cases) {
    Current().Tunes[1].Blocks[1].Pitch = c.pitch;
    Form().FillUpForm();
    const int32_t y = Base(1) + 26;
    EXPECT_EQ(MarkedAt(11, y, c.key), c.upper) << c.pitch;
    EXPECT_EQ(MarkedAt(11, y + 73, c.key), !c.upper) << c.pitch;
    // The octave without the mark must equal its design picture pixel for pixel, so a marker on a
    // wrong key there is caught too, which the single probes above would miss.
    const QImage other = Form().TunFramPic->Image.copy(11, c.upper ? y + 73 : y, 30, 73);
    EXPECT_EQ(other, DesignPicture(SuiteVariable("SUITE_BIN_DIR") + "/pictures/TrackSrcFrm",
                                   "VKeysPic0", 30, 73))
        << c.pitch;
  }
}

TEST_F(PatternGridPaintTest, OnlyStepsThatAreOnGetADetailColumn) {
  UseTrack(TrackKind_StepCycle, {TestTune({})});
  Form().FillUpForm();
  const int32_t base = Base(1);
  for (int32_t k = 1; k <= 4; ++k) {
    const int32_t x = 10 + 37 * (k - 1);
    // Which steps are on comes from the tune itself, so the expectations below follow the test
    // data instead of repeating it.
    const bool on = Current().Tunes[1].Steps[k].On() == 1;
    EXPECT_TRUE(PictureAt(on ? Form().StpOnPic : Form().StpOffPic, x + 1, 5 + 2)) << k;
    // Comparing with the flag checks both directions: a step that is on must have the picture, and
    // one that is off must not.
    EXPECT_EQ(PictureAt(Form().FileOffPic, x + 1, base + 3), on) << k;
    if (!on) {
      EXPECT_EQ(Pixel(x + 15, base + 13), 0xFFC0C0u) << k;
    }
  }
}

// Filling the form mends the data it shows. A single file without blocks receives one at full
// volume and trim, and a current pattern number beyond the count, here 7 of 3, falls back to 1.
TEST_F(PatternGridPaintTest, RepairsAnEmptySingleFileAndAStrayCurrentPattern) {
  UseTrack(TrackKind_SingleFile, {TestTune({})});
  Form().FillUpForm();
  // This must stop the test when it fails, because the next lines index the block that the filling
  // is expected to add.
  ASSERT_EQ(Current().Tunes[1].BlockCount, 1);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].Volume, 100);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].TrimHeight, 100);
  EXPECT_TRUE(PictureAt(Form().SingleFileDefPic, 11, 7));

  UseTrack(TrackKind_BarCycle, {TestTune({0}), TestTune({0}), TestTune({0})});
  Current().CurTune = 7;
  Form().FillUpForm();
  EXPECT_EQ(Current().CurTune, 1);
}

TEST_F(PatternGridPaintTest, EffectButtonShowsWhetherTheNoteHasASet) {
  TuneType tune = TestTune({0, 4});
  tune.Blocks[2].EffectSetNo = 1;
  UseTrack(TrackKind_BarCycle, {tune});
  for (const int32_t block : {1, 2}) {
    Current().Tunes[1].CurBlock = block;
    // The drawing call alone must refresh the button when the current block changes, without the
    // form being filled again.
    Form().Tune_DrawAll();
    const QImage shown =
        Form().TunBlkEffBtn->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, Form().SourcePic[block == 2 ? 6 : 7]) << block;
  }
}

}  // namespace
