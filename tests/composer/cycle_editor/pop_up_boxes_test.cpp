// Pop-up boxes: one placed at a point inside the window, the property box dragged and kept
// inside the window, and "View Waveform" showing the source box.
#include <QCheckBox>
#include <QTest>

#include "composer/cycle_editor/pop_up_frame.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"
#include "tests/composer/shell/recording_windows.h"

namespace {

class PopUpBoxesTest : public CycleEditorTest {
 protected:
  void SetUp() override {
    CycleEditorTest::SetUp();
    InstallMotherWindow(&mother_);
    Form().FillUpForm();
    Form().resize(800, 600);
  }
  void TearDown() override {
    InstallMotherWindow(nullptr);
    CycleEditorTest::TearDown();
  }
  QWidget& Box() { return *Form().PopSliderPic[1]; }

  CallLog log_;
  RecordingMother mother_{log_};
};

TEST_F(PopUpBoxesTest, ShowPopUpAtKeepsTheBoxInsideTheWindow) {
  struct Case {
    int32_t X, Y, Mode;
    int ExpectLeft, ExpectTop;
  };
  const int w = Box().width();
  const int h = Box().height();
  const Case cases[] = {
      {.X = 100, .Y = 50, .Mode = 0, .ExpectLeft = 100, .ExpectTop = 50},
      {.X = 790, .Y = 590, .Mode = 0, .ExpectLeft = 800 - w, .ExpectTop = 600 - h},
      {.X = 400, .Y = 300, .Mode = 1, .ExpectLeft = 400 - w / 2, .ExpectTop = 300 - h / 2},
      {.X = 5, .Y = 5, .Mode = 1, .ExpectLeft = 0, .ExpectTop = 0},
  };
  for (const Case& c : cases) {
    Form().ShowPopUpAt(c.X, c.Y, 1, c.Mode);
    EXPECT_EQ(Box().pos(), QPoint(c.ExpectLeft, c.ExpectTop)) << c.X << "," << c.Y;
    EXPECT_FALSE(Box().isHidden());
    EXPECT_FALSE(Form().PatFilling);
  }
  // Any other mode leaves the box where it was.
  Form().ShowPopUpAt(0, 0, 1, 7);
  EXPECT_EQ(Box().pos(), QPoint(0, 0));
  // A box larger than the window keeps its top-left corner at the window's.
  Form().resize(200, 150);
  Form().ShowPopUpAt(50, 50, 1, 0);
  EXPECT_EQ(Box().pos(), QPoint(0, 0));
}

TEST_F(PopUpBoxesTest, ShowPopUpAtHidesTheSourceBoxFirst) {
  Form().SrcFramPic->show();
  Form().ShowPopUpAt(10, 10, 1, 0);
  EXPECT_TRUE(Form().SrcFramPic->isHidden());
  Form().ShowPopUpAt(10, 10, 3, 0);  // no such box: nothing happens
  EXPECT_FALSE(Box().isHidden());
}

TEST_F(PopUpBoxesTest, PropertyBoxFollowsThePointerInsideTheWindow) {
  Form().ShowPopUpAt(100, 100, 1, 0);
  const int w = Box().width();
  QTest::mousePress(&Box(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_TRUE(Form().SrcFramDragging);
  QTest::mouseMove(&Box(), QPoint(50, 30));
  EXPECT_EQ(Box().pos(), QPoint(130, 120));
  // Past the right edge: its right edge on the window's; past the left: 0.
  Form().PopSliderPic_MouseMove(1, 1, 0, 2000.0f, 10.0f);
  EXPECT_EQ(Box().pos(), QPoint(800 - w, 120));
  Form().PopSliderPic_MouseMove(1, 1, 0, -2000.0f, -500.0f);
  EXPECT_EQ(Box().pos(), QPoint(0, 0));
  QTest::mouseRelease(&Box(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_FALSE(Form().SrcFramDragging);
}

TEST_F(PopUpBoxesTest, MovingOverTheBoxWithoutAButtonClearsTheTipOnly) {
  Form().ShowPopUpAt(100, 100, 1, 0);
  mother_.Tip = "something";
  Form().PopSliderPic_MouseMove(1, 0, 0, 60.0f, 40.0f);
  EXPECT_EQ(mother_.Tip, "");
  EXPECT_EQ(Box().pos(), QPoint(100, 100));
}

// The source box opens beside the property box, over the grid, not over the window's Ok,
// Cancel and Help in its lower right corner.
TEST_F(PopUpBoxesTest, ViewWaveformShowsTheSourceBoxBesideThePropertyBox) {
  Form().ShowPopUpAt(100, 150, 1, 0);
  Form().TunBlkViewChk->setChecked(true);
  Form().TunBlkViewChk_Click();
  QWidget& source = *Form().SrcFramPic;
  EXPECT_FALSE(source.isHidden());
  EXPECT_EQ(source.pos(), QPoint(100 + Box().width(), 150));
  EXPECT_FALSE(source.geometry().intersects(Form().ButtonFramPic->geometry()));
  Form().TunBlkViewChk->setChecked(false);
  Form().TunBlkViewChk_Click();
  EXPECT_TRUE(source.isHidden());
}

}  // namespace
