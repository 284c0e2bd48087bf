// The pattern property rows, the pattern sliders and patterns added, copied and pasted.
#include <QLabel>
#include <QTest>

#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/raster.h"
#include "composer/shell/picture_button.h"
#include "composer/skin/slider.h"
#include "composer/skin/trans_display.h"
#include "platform/ui/picture_box.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

// Drives the cycle editor form with small made-up tracks and checks what it paints, shows and
// stores for their patterns. A case sets up a track with UseTrack, adjusts it through Current()
// and calls FillUpForm, which carries the data into the rows, labels and sliders; a change made
// straight to the data must come before that call to be seen. Other cases then go the other way,
// through sliders, TuneAdd or the pattern buttons, and read the track back. Patterns and blocks
// are counted from 1, so the last pattern is Tunes[TuneCount].
class PatternRowsTest : public CycleEditorTest {
 protected:
  // Icon i drawn at (x, y) of the rows: the pixels where the icon is not black.
  bool IconAt(int32_t i, int32_t x, int32_t y) {
    QImage ground(Form().SourcePic[i].size(), QImage::Format_RGB32);
    ground.fill(QColor(0x11, 0x22, 0x33));
    // QImage::copy fills whatever lies beyond the image with zeros, so an icon expected outside
    // the rows gives a mismatch instead of a bad read.
    const QImage rows = Form().TunPropPic->Image.copy(x, y, ground.width(), ground.height());
    for (int py = 0; py < ground.height(); ++py) {
      for (int px = 0; px < ground.width(); ++px) {
        const QRgb icon = Form().SourcePic[i].pixel(px, py);
        // The mask drops the alpha byte, so opaque black counts as see-through and the row's own
        // background may show there.
        if ((icon & 0xFFFFFF) != 0 && rows.pixel(px, py) != icon) return false;
      }
    }
    return true;
  }
};

TEST_F(PatternRowsTest, DeleteIconOnlyWithTwoPatternsAndRowsBelowTheCurrentShift) {
  UseTrack(TrackKind_BarCycle, {TestTune({0})});
  Form().FillUpForm();
  const int32_t delete_x = Form().TunDeleteBtn->x() + 4;
  EXPECT_FALSE(IconAt(1, delete_x, 5 + 4));
  EXPECT_TRUE(IconAt(9, 171, 5 + 4));

  UseTrack(TrackKind_BarCycle, {TestTune({0}), TestTune({0}), TestTune({0})});
  // The muted pattern's row carries icon 8 at x 171, where the unmuted one above had icon 9.
  Current().Tunes[3].Mute = 1;
  Current().CurTune = 2;
  Form().FillUpForm();
  EXPECT_TRUE(IconAt(1, delete_x, 5 + 4));
  EXPECT_TRUE(IconAt(1, delete_x, 27 + 4));
  // Rows are 22 pixels apart: 5, 27, then 49. The third also moves down by CurPatExtraHeight,
  // because the current pattern, the second, has its details opened beneath its row.
  const int32_t third = 6 + 44 - 1 + Form().CurPatExtraHeight;
  EXPECT_TRUE(IconAt(1, delete_x, third + 4));
  EXPECT_TRUE(IconAt(8, 171, third + 4));
  EXPECT_EQ(Form().PatternFramPic->y(), third + 24);
  EXPECT_EQ(Form().TunPropTitleLbl->text().toStdString(), "Current Pattern Property:(Pat2)");
  EXPECT_EQ(Form().TunPropPic1->y(), 27 + 17 + 4);
}

// The pan and volume of a row keep to their places whatever they read: the widest pan leaves
// the volume's place as a plain "Mid" does, the widest volume the effect icon's as "0%" does.
TEST_F(PatternRowsTest, TheWidestPanAndVolumeStayInTheirPlaces) {
  // Pattern 2 is made current so that the row under test, the first, is painted as a plain row
  // each time and differs only in its pan and volume texts.
  const auto row = [this](int32_t side, int32_t volume, int x, int width) {
    TuneType tune = TestTune({0});
    tune.Side = side;
    tune.Volume = volume;
    UseTrack(TrackKind_BarCycle, {tune, TestTune({0})});
    Current().CurTune = 2;
    Form().FillUpForm();
    return Form().TunPropPic->Image.copy(x, 0, width, 20);
  };
  // Both rows read 200% volume, so a difference in the strip from x 80 to 109 can only come from
  // the pan text reaching into it.
  EXPECT_EQ(row(100, 200, 80, 30), row(0, 200, 80, 30)) << "the pan runs into the volume";
  EXPECT_EQ(row(-100, 200, 80, 30), row(0, 200, 80, 30)) << "the pan runs into the volume";
  EXPECT_EQ(row(0, 200, 110, 14), row(0, 0, 110, 14)) << "the volume runs under the icon";
}

TEST_F(PatternRowsTest, DetailPanelShowsTheCurrentPattern) {
  TuneType tune = TestTune({0});
  tune.Side = -100;
  tune.Volume = 150;
  tune.TrimHeight = 60;
  tune.Repeats = 3;
  tune.StepsPerCycle = 16;
  UseTrack(TrackKind_StepCycle, {tune});
  Form().FillUpForm();
  EXPECT_EQ(Form().TnPanLbl->text().toStdString(), "Left 100%");
  // The volume and height sliders hold the negated value, 150 as -150, while the pan slider keeps
  // its sign.
  EXPECT_EQ(Form().TnVolumeSlider->Value(), -150);
  EXPECT_EQ(Form().TnVolumeLbl->text().toStdString(), "150%");
  EXPECT_EQ(Form().TnHeightSlider->Value(), -60);
  EXPECT_EQ(Form().TuneRepeatsTxt->Text().toStdString(), "3");
  EXPECT_EQ(Form().TuneTotStepsTxt->Text().toStdString(), "16");
  // A cycle of 200 ticks in 16 steps gives 12.5 ticks a step; at 3 seconds a cycle that is 20
  // cycles, or 320 steps, a minute.
  EXPECT_EQ(Form().PopBpmLbl->text().toStdString(), "12.5tk,320/min.");
  EXPECT_FALSE(Form().Cycle_Modified);
  // Filling moves the sliders too, yet must not count as an edit: the stamp stays at its starting
  // 7.
  EXPECT_EQ(Current().Tunes[1].ChangeStamp, 7);
}

TEST_F(PatternRowsTest, SingleFileLeavesTheRowsEmpty) {
  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  const QImage& rows = Form().TunPropPic->Image;
  // The corner pixel stands for the background, and every third pixel both ways is compared with
  // it.
  const QRgb back = rows.pixel(0, 0);
  bool empty = true;
  for (int y = 0; y < rows.height(); y += 3) {
    for (int x = 0; x < rows.width(); x += 3) empty = empty && rows.pixel(x, y) == back;
  }
  EXPECT_TRUE(empty);
}

TEST_F(PatternRowsTest, PatternSlidersStoreOnceAndNotWhileFilling) {
  UseTrack(TrackKind_BarCycle, {TestTune({0})});
  Form().FillUpForm();
  // Sends are counted from here, so those made during the set-up don't matter.
  const size_t sent = mixer_->SentTracks.size();
  Form().TnHeightSlider->SetValue(0);
  EXPECT_EQ(Current().Tunes[1].TrimHeight, 0);
  EXPECT_EQ(Form().TnHeightLbl->text().toStdString(), "0%");
  EXPECT_EQ(Current().Tunes[1].ChangeStamp, 8);
  EXPECT_EQ(mixer_->SentTracks.size(), sent + 1);
  EXPECT_TRUE(Form().Cycle_Modified);

  // While PatFilling is set the label still follows the slider, but nothing is stored. The stamp
  // shows it: 8 after the height, and only 9 after the volume below.
  Form().PatFilling = true;
  Form().TnPanSlider->SetValue(40);
  EXPECT_EQ(Form().TnPanLbl->text().toStdString(), "Right 40%");
  EXPECT_EQ(Current().Tunes[1].Side, 0);
  Form().PatFilling = false;
  Form().TnVolumeSlider->SetValue(-200);
  EXPECT_EQ(Current().Tunes[1].Volume, 200);
  EXPECT_EQ(Current().Tunes[1].ChangeStamp, 9);
}

class PatternAddTest : public CycleEditorTest {};

TEST_F(PatternAddTest, NewPatternsTakeTheDefaultsAndAStamp) {
  TuneType last = TestTune({0, 4}, 16, 12);
  // Values unlike the expected 16 and 1, so a new pattern that took them over from the last one
  // would fail.
  last.StepsPerCycle = 9;
  last.Repeats = 4;
  UseTrack(TrackKind_StepCycle, {TestTune({0}), last});
  Form().FillUpForm();
  // Mode 2 is left out because it clones the current pattern; the next test covers it.
  for (const int32_t mode : {0, 1, 3}) {
    Form().TuneAdd(mode);
    const TuneType& tune = Current().Tunes[Current().TuneCount];
    EXPECT_EQ(tune.StepCount, 12) << mode;
    EXPECT_EQ(tune.StepsPerCycle, 16) << mode;
    EXPECT_EQ(tune.Repeats, 1) << mode;
    EXPECT_EQ(tune.Volume, 100) << mode;
    EXPECT_EQ(tune.TrimHeight, 80) << mode;
    EXPECT_EQ(tune.TicksPerCycle, 200) << mode;
    EXPECT_GE(tune.ChangeStamp, 1) << mode;
    EXPECT_LE(tune.ChangeStamp, 2001) << mode;
    // Only modes 0 and 1 are held to a single block.
    if (mode != 3) {
      ASSERT_EQ(tune.BlockCount, 1);
      EXPECT_EQ(tune.Blocks[1].TrimHeight, 80);
    }
  }
  // Two patterns plus three added; adding leaves the current one selected.
  EXPECT_EQ(Current().TuneCount, 5);
  EXPECT_EQ(Current().CurTune, 1);
  EXPECT_EQ(Current().ChangeStamp2, 43);
  EXPECT_TRUE(Form().Cycle_Modified);
}

TEST_F(PatternAddTest, CloneEqualsTheCurrentPatternButForItsStamp) {
  TuneType tune = TestTune({0, 7});
  tune.EffectSetNo = 2;
  tune.Mute = 1;
  tune.StartTicks = 5;
  // The first pattern has one block and the current one two, so cloning the wrong one shows in
  // BlockCount.
  UseTrack(TrackKind_BarCycle, {TestTune({1}), tune});
  Current().CurTune = 2;
  Form().FillUpForm();
  Form().TuneAdd(2);
  // Taken by value, so that setting its stamp below leaves the track alone.
  TuneType clone = Current().Tunes[3];
  const TuneType& original = Current().Tunes[2];
  EXPECT_EQ(clone.EffectSetNo, 2);
  EXPECT_EQ(clone.Mute, 1);
  EXPECT_EQ(clone.StartTicks, 5);
  ASSERT_EQ(clone.BlockCount, 2);
  EXPECT_EQ(clone.Blocks[2].StartTick, 7);
  clone.ChangeStamp = original.ChangeStamp;
  EXPECT_EQ(clone.Blocks[1].StartTick, original.Blocks[1].StartTick);
}

TEST_F(PatternAddTest, SingleFileRefusesAndPasteKeepsTheCurrentPattern) {
  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  Form().TuneAdd(0);
  EXPECT_EQ(Current().TuneCount, 1);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, "Can not add/delete Pattern for Single File Type track.");

  UseTrack(TrackKind_BarCycle, {TestTune({0}), TestTune({3})});
  Current().CurTune = 2;
  Form().FillUpForm();
  // Button 4 copies the current pattern and button 5 pastes it at the end. Block 1 starting at
  // tick 3 proves that pattern 2 was taken, as pattern 1 starts at 0.
  Form().PatternBtnPic_Click(4);
  Form().PatternBtnPic_Click(5);
  EXPECT_EQ(Current().TuneCount, 3);
  EXPECT_EQ(Current().CurTune, 2);
  EXPECT_EQ(Current().Tunes[3].Blocks[1].StartTick, 3);
  EXPECT_TRUE(SongChanged);
  // Unlike TuneAdd, pasting marks the song as changed and not the cycle as modified.
  EXPECT_FALSE(Form().Cycle_Modified);
}

}  // namespace

namespace {

TEST_F(PatternAddTest, PatternButtonsShowTheKindsLookAndAdd) {
  UseTrack(TrackKind_BarCycle, {TestTune({0})});
  Form().FillUpForm();
  for (int i = 0; i < 4; ++i) {
    // isVisibleTo tells whether the button would show if the form did, so the form itself need not
    // be on screen. A bar cycle shows the odd buttons of the first four.
    EXPECT_EQ(Form().PatternBtnPic[i]->isVisibleTo(&Form()), i % 2 == 1) << i;
  }
  // Buttons 0 and 1 share one place, so exactly one of them may show for a kind of track.
  EXPECT_EQ(Form().PatternBtnPic[1]->pos(), Form().PatternBtnPic[0]->pos());
  QTest::mouseClick(Form().PatternBtnPic[3], Qt::LeftButton);
  // Stops the test before Tunes[2] is read if the click added nothing.
  ASSERT_EQ(Current().TuneCount, 2);
  EXPECT_GE(Current().Tunes[2].BlockCount, 4);

  UseTrack(TrackKind_StepCycle, {TestTune({0})});
  Form().FillUpForm();
  EXPECT_TRUE(Form().PatternBtnPic[0]->isVisibleTo(&Form()));
  EXPECT_FALSE(Form().PatternBtnPic[1]->isVisibleTo(&Form()));
  QTest::mouseClick(Form().PatternBtnPic[0], Qt::LeftButton);
  ASSERT_EQ(Current().TuneCount, 2);
  EXPECT_EQ(Current().Tunes[2].BlockCount, 1);
}

}  // namespace
