// The music-cycle editor's layout: the rows stretched to the window, the grid's scroll ranges,
// the least sizes, the zoom box kept in its view and "Show more".
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

#include "composer/cycle_editor/editor_settings.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/skin/super_label.h"
#include "platform/ui/picture_box.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

// Drives the editor window through set sizes and checks where its panels, scroll bars and zoom box
// end up. The expected numbers follow from 5 pixels a tick, 37 a step and 22 a row. Visibility is
// asked with isVisibleTo, which tells whether a widget would show once its window does, so the
// form need not be on screen.
class TrackSrcFrmLayoutTest : public CycleEditorTest {
 protected:
  // Fills the editor, then gives the window a width at which the grid is `grid` pixels wide.
  void FillWithGridWidth(int grid) {
    Form().FillUpForm();
    Form().resize(grid + Form().TunLeftFramPic->width(), 600);
    // Called by hand because Qt holds back the resize event of a widget that is not shown.
    Form().Form_Resize();
    // A failed ASSERT leaves only this helper, so the calling test would still run its own checks.
    ASSERT_EQ(Form().TunFramPic->width(), grid);
  }
};

TEST_F(TrackSrcFrmLayoutTest, HorizontalRangeFollowsTheWidestPattern) {
  UseTrack(TrackKind_BarCycle, {TestTune({0}, 120), TestTune({0}, 200)});
  FillWithGridWidth(600);
  // The longest pattern counts: 200 ticks x 5 = 1000 pixels, less half the grid's width, 300. The
  // step is that same half.
  EXPECT_EQ(Form().TunFramHScroll->maximum(), 700);
  EXPECT_EQ(Form().TunFramHScroll->singleStep(), 300);

  FillWithGridWidth(3000);
  // 1000 - 1500 would be negative, so the least maximum of 10 applies.
  EXPECT_EQ(Form().TunFramHScroll->maximum(), 10);
}

TEST_F(TrackSrcFrmLayoutTest, StepCycleRangesCountStepsAndRows) {
  UseTrack(TrackKind_StepCycle, {TestTune({0}), TestTune({0}), TestTune({0})});
  FillWithGridWidth(400);
  // 592 is 16 steps of 37 pixels; half of the 400 wide grid comes off again.
  EXPECT_EQ(Form().TunFramHScroll->maximum(), 592 - 200);
  const int inner = Form().TunFramPic->height() - Form().TunFramHScroll->height();
  // 66 is three rows of 22. The open pattern's extra height lengthens the content, and the maximum
  // never drops below 1.
  EXPECT_EQ(Form().TunFramVScroll->maximum(),
            std::max(1, 66 - inner + Form().CurPatExtraHeight + Form().PatternFramPic->height()));
}

TEST_F(TrackSrcFrmLayoutTest, SingleFileGridFillsTheWindowWithoutScrollBars) {
  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  EXPECT_FALSE(Form().TunFramHScroll->isVisibleTo(&Form()));
  EXPECT_FALSE(Form().TunFramVScroll->isVisibleTo(&Form()));
  EXPECT_FALSE(Form().TunPropPic->isVisibleTo(&Form()));
  EXPECT_EQ(Form().TunFramPic->x(), 0);
  EXPECT_EQ(Form().TunFramPic->width(), Form().width());
  EXPECT_EQ(Form().HeadingLbl->Caption().toStdString(), " Single File / Voice:");
  EXPECT_EQ(Form().Heading2Lbl->Caption().toStdString(), " Single File Output:");
}

TEST_F(TrackSrcFrmLayoutTest, TinyWindowKeepsTheLeastGridAndArea) {
  Form().FillUpForm();
  Form().resize(100, 100);
  Form().Form_Resize();
  EXPECT_EQ(Form().TunFramPic->width(), 150);
  EXPECT_EQ(Form().TunFramPic->height(), 50);
  EXPECT_EQ(Form().TunPropPic->height(), 50);
  EXPECT_EQ(Form().ButtonFramPic->y(), Form().TunPropPic->y() + 50);
}

TEST_F(TrackSrcFrmLayoutTest, ZoomBoxIsPulledBackIntoItsViewButNotBelowZero) {
  Form().FillUpForm();
  QFrame* box = Form().ZoomFlotFramPic[1];
  // The box's left edge now sits on the view's right border, so the whole box is outside.
  box->move(Form().WavDisplayPic->width(), 5);
  Form().Form_Resize();
  EXPECT_EQ(box->x(), Form().WavDisplayPic->width() - box->width());
  // With a view 20 pixels narrower than the box, lining up the right edges would give x = -20; the
  // lower bound of 0 wins.
  Form().WavDisplayPic->resize(box->width() - 20, Form().WavDisplayPic->height());
  Form().Form_Resize();
  EXPECT_EQ(box->x(), 0);
}

TEST_F(TrackSrcFrmLayoutTest, ShowMoreShowsTheSecondPanelOnlyBesideTheFirst) {
  Form().FillUpForm();
  Form().MorePatPropChk->setChecked(true);
  // setChecked emits no clicked signal, so the handler is called directly.
  Form().MorePatPropChk_Click();
  EXPECT_TRUE(Form().TunPropPic2->isVisibleTo(&Form()));
  EXPECT_EQ(Setting("Show more"), "1");
  Form().MorePatPropChk->setChecked(false);
  Form().MorePatPropChk_Click();
  EXPECT_FALSE(Form().TunPropPic2->isVisibleTo(&Form()));
  EXPECT_EQ(Setting("Show more"), "0");

  // A single file hides the first panel, so a ticked box must not bring up the second one alone.
  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  Form().MorePatPropChk->setChecked(true);
  Form().MorePatPropChk_Click();
  EXPECT_FALSE(Form().TunPropPic2->isVisibleTo(&Form()));
}

TEST_F(TrackSrcFrmLayoutTest, ScrollingMovesTheRowsUnlessTheBarsAreBeingSet) {
  UseTrack(TrackKind_BarCycle, {TestTune({0}, 400), TestTune({0}), TestTune({0}), TestTune({0})});
  FillWithGridWidth(400);
  Form().resize(Form().width(), 300);
  Form().Form_Resize();
  Form().TunFramHScroll->setValue(40);
  // Unscrolled rows start at x 10 and y 6, so the bar values 40 and 1 give 10 - 40 = -30 and 6 - 1
  // = 5.
  EXPECT_EQ(Form().PatRowLeft, -30);
  Form().TunFramVScroll->setValue(1);
  EXPECT_EQ(Form().PatRowTop, 5);

  // While this flag is set, value changes of the bars must not reach the rows; both bars move
  // below, yet the places stay.
  Form().ScrollFilling = true;
  Form().TunFramHScroll->setValue(60);
  Form().TunFramVScroll->setValue(0);
  EXPECT_EQ(Form().PatRowLeft, -30);
  EXPECT_EQ(Form().PatRowTop, 5);
}

TEST_F(TrackSrcFrmLayoutTest, KindChoiceShowsWholeCaptionsInASingleFilesWindow) {
  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  // 15 twips make a pixel: 7200 / 15 = 480.
  ASSERT_EQ(Form().width(), 480);  // the default 7200 twips
  EXPECT_GE(Form().ButtonFramPic->x(), 0);
  for (int k = 0; k < 3; ++k) {
    const QRadioButton* option = Form().CycTypeOpn[k];
    EXPECT_GE(option->width(), option->sizeHint().width()) << option->text().toStdString();
    EXPECT_LE(option->geometry().right(), Form().CycTypePic->width());
    const PictureLabel* text = Form().CycTypeLbl[k];
    EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
  }
}

}  // namespace
