// The property button over the grid and the boxes it opens: where the property box opens for
// each mode, what it shows, the source box with "View Waveform", the block deleted from the
// button, the status tips; the source box moved, sized and closed.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/pop_up_frame.h"
#include "composer/engine/song.h"
#include "composer/shell/picture_button.h"
#include "composer/skin/slider.h"
#include "platform/ui/picture_box.h"
#include "tests/composer/cycle_editor/property_box_test_env.h"

namespace {

class PropertyButtonTest : public PropertyBoxTest {
 protected:
  void SetUp() override {
    PropertyBoxTest::SetUp();
    Form().resize(1000, 700);
  }
  // The button shown at (x, y) of the grid in that mode, then clicked.
  void ClickButton(int32_t mode, int x = 40, int y = 60) {
    Form().StepEditBtn->setGeometry(x, y, 30, 20);
    Form().StepEditBtn->show();
    Form().EditBtnMode = mode;
    SendMouse(Form().StepEditBtn, QEvent::MouseButtonPress, {5, 5});
    SendMouse(Form().StepEditBtn, QEvent::MouseButtonRelease, {5, 5});
  }
  QWidget* Box() { return Form().PopSliderPic[1]; }
  bool Shown(QWidget* widget) { return widget->isVisibleTo(&Form()); }
};

TEST_F(PropertyButtonTest, OpensWhereItsModeSays) {
  UseTrack(TrackKind_BarCycle, {TestTune({0, 4, 8})});
  Current().Tunes[1].CurBlock = 2;
  Form().FillUpForm();
  Form().show();
  const QPoint grid = Form().TunFramPic->pos();
  ClickButton(4, 40, 60);
  EXPECT_FALSE(Shown(Form().StepEditBtn));
  EXPECT_TRUE(Shown(Box()));
  EXPECT_EQ(Box()->pos(), grid + QPoint(2 + 40, 2 + 60));
  EXPECT_EQ(Form().PropTitleLbl->text().toStdString(), "Bar Properties:");
  EXPECT_EQ(Form().PropTuneNo, 1);
  EXPECT_EQ(Form().PropNoteNo, 2);

  UseTrack(TrackKind_StepCycle, {TestTune({}), TestTune({})});
  Current().CurTune = 2;
  Current().Tunes[2].CurStep = 5;
  Form().FillUpForm();
  ClickButton(2, 80, 50);
  EXPECT_EQ(Box()->pos(), grid + QPoint(2 + 80, 2 + 50));
  EXPECT_EQ(Form().PropTitleLbl->text().toStdString(), "Step Properties:");
  EXPECT_EQ(Form().PropTuneNo, 2);
  EXPECT_EQ(Form().PropNoteNo, 5);

  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  const QPoint single_grid = Form().TunFramPic->pos();
  ClickButton(6, 10, 120);
  EXPECT_EQ(Box()->pos(), single_grid + QPoint(2 + 10 + 30 + 10, 2 + 20));
  EXPECT_EQ(Form().PropTitleLbl->text().toStdString(), "Single File Properties:");
  EXPECT_EQ(Form().PropTuneNo, 1);
  EXPECT_EQ(Form().PropNoteNo, 1);
}

TEST_F(PropertyButtonTest, OpenBoxShowsTheNote) {
  TuneType tune = TestTune({0, 4});
  tune.Blocks[2] =
      NoteType{.Pitch = 3, .Volume = 80, .Side = 25, .TrimHeight = 90, .ChangeStamp = 4};
  UseTrack(TrackKind_BarCycle, {tune});
  Current().Tunes[1].CurBlock = 2;
  Form().FillUpForm();
  ClickButton(4);
  EXPECT_EQ(Form().FlFreqLbl->text().toStdString(), "+3");
  EXPECT_EQ(Form().FlVolumeLbl->text().toStdString(), "80%");
  EXPECT_EQ(Form().FlHeightLbl->text().toStdString(), "90%");
  EXPECT_EQ(Form().FlPanLbl->text().toStdString(), "Right 25%");
  EXPECT_EQ(Form().WaveSrcFileLbl->text().toStdString(), "Not selected");
  EXPECT_EQ(Current().Tunes[1].Blocks[2].ChangeStamp, 4);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
}

TEST_F(PropertyButtonTest, SourceBoxOnlyWithViewWaveform) {
  Form().FillUpForm();
  Form().show();
  ClickButton(4);
  EXPECT_FALSE(Shown(Form().SrcFramPic));
  Form().TunBlkViewChk->setChecked(true);
  ClickButton(4);
  EXPECT_TRUE(Shown(Form().SrcFramPic));
  // Its close image hides it and unticks the box: the next opening leaves it hidden.
  SendMouse(Form().SrcFramCloseBtnImg, QEvent::MouseButtonPress, {3, 3});
  SendMouse(Form().SrcFramCloseBtnImg, QEvent::MouseButtonRelease, {3, 3});
  EXPECT_FALSE(Shown(Form().SrcFramPic));
  EXPECT_FALSE(Form().TunBlkViewChk->isChecked());
  ClickButton(4);
  EXPECT_TRUE(Shown(Box()));
  EXPECT_FALSE(Shown(Form().SrcFramPic));
}

// Opened with "View Waveform" ticked, the source box covers neither the property box nor any
// button or scroll bar of the window, in the editor of each kind of track at its first size (a
// step cycle's has no room beside the box) and a single file's made roomier.
TEST_F(PropertyButtonTest, SourceBoxCoversNoButton) {
  const struct {
    const char* what;
    uint8_t kind;
    int32_t mode;
    QSize size;  // empty: the window's first size
  } cases[] = {
      {.what = "bar cycle", .kind = TrackKind_BarCycle, .mode = 4},
      {.what = "step cycle", .kind = TrackKind_StepCycle, .mode = 2},
      {.what = "single file", .kind = TrackKind_SingleFile, .mode = 6, .size = QSize(900, 640)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseTrack(c.kind, {TestTune({0, 4}), TestTune({0})});
    Form().FillUpForm();
    if (!c.size.isEmpty()) Form().resize(c.size);
    Form().show();
    Form().TunBlkViewChk->setChecked(true);
    ClickButton(c.mode, 9, 70);
    ASSERT_TRUE(Shown(Form().SrcFramPic));
    const QRect source = Form().SrcFramPic->geometry();
    EXPECT_TRUE(Form().rect().contains(source));
    EXPECT_FALSE(source.intersects(Box()->geometry()));
    std::vector<QWidget*> buttons{Form().TunFramHScroll, Form().TunFramVScroll};
    for (QWidget* button : Form().findChildren<QAbstractButton*>()) buttons.push_back(button);
    // The picture buttons by their arrays: they have no class of their own to be found by.
    for (QWidget* button : Form().PlayBtnPic) buttons.push_back(button);
    for (QWidget* button : Form().ViewBtnPic) buttons.push_back(button);
    for (QWidget* button : Form().PatternBtnPic) buttons.push_back(button);
    for (QWidget* button : Form().FilePlayBtn) buttons.push_back(button);
    buttons.push_back(Form().TunEff2Btn);
    for (const QWidget* button : buttons) {
      if (!button || !button->isVisibleTo(&Form()) || Form().SrcFramPic->isAncestorOf(button)) {
        continue;
      }
      const QRect place(button->mapTo(&Form(), QPoint(0, 0)), button->size());
      EXPECT_FALSE(source.intersects(place))
          << button->metaObject()->className() << " " << button->toolTip().toStdString();
    }
    Form().grab().save(
        QDir::temp().filePath(QString("cycle_editor_source_box_%1.png").arg(c.kind)));
  }
}

TEST_F(PropertyButtonTest, HiddenOnEveryClick) {
  Form().FillUpForm();
  for (int32_t mode : {0, 8, -1}) {
    ClickButton(mode);
    EXPECT_FALSE(Shown(Form().StepEditBtn)) << mode;
    EXPECT_FALSE(Shown(Box())) << mode;
  }
}

TEST_F(PropertyButtonTest, DeleteModeOnAnotherBlockAndOnTheOnlyOne) {
  UseTrack(TrackKind_BarCycle, {TestTune({0, 4, 8}), TestTune({0})});
  Current().Tunes[1].CurBlock = 2;
  Form().FillUpForm();
  ClickButton(7);
  ASSERT_EQ(Current().Tunes[1].BlockCount, 2);
  EXPECT_EQ(Current().Tunes[1].Blocks[2].StartTick, 8);
  EXPECT_TRUE(SongChanged);
  EXPECT_TRUE(Form().Cycle_Modified) << "the editor's Cancel brings the block back";
  EXPECT_EQ(mixer_->SentTracks, std::vector<int32_t>{1});
  EXPECT_TRUE(messages_.Messages.empty());

  // The only block of pattern 2: refused, yet repainted and sent all the same.
  // A change not yet sent shows that the mixing client is told.
  SongChanged = false;
  Form().Cycle_Modified = false;
  Current().CurTune = 2;
  ++Current().Tunes[1].ChangeStamp;
  Scribble(Form().TunFramPic->Surface(), 3, 3);
  ClickButton(7);
  EXPECT_EQ(Current().Tunes[2].BlockCount, 1);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "Can not delete the last one.\r\nYou can delete the Pattern using \"X\" button.");
  EXPECT_FALSE(SongChanged);
  EXPECT_FALSE(Form().Cycle_Modified);
  EXPECT_FALSE(Scribbled(Form().TunFramPic->Image, 3, 3));
  EXPECT_EQ(mixer_->SentTracks.size(), 2u);
}

TEST_F(PropertyButtonTest, StatusTipsByMode) {
  const char* const tips[] = {
      "Use this button to choose a source instrument sound file for this Step",
      "Use this button to edit more properties for this Step",
      "Use this button to choose a source instrument sound file for this Block",
      "Use this button to edit more properties for this Block",
      "Use this button to choose a source file for this Single file track",
      "Use this button to edit more properties for this Single file",
      "Use this button to delete this bar(one block)",
  };
  for (int32_t mode = 1; mode <= 7; ++mode) {
    Form().EditBtnMode = mode;
    SendMouse(Form().StepEditBtn, QEvent::MouseMove, {2, 2});
    EXPECT_EQ(mother_.Tip, tips[mode - 1]);
  }
  mother_.Tip = "kept";
  Form().EditBtnMode = 0;
  SendMouse(Form().StepEditBtn, QEvent::MouseMove, {2, 2});
  EXPECT_EQ(mother_.Tip, "kept");
}

// The source labels read "File Name" and "Group Name" until a note is shown, and tell what
// they show; the frame left of the pattern grid clears the tip.
TEST_F(PropertyButtonTest, SourceLabelsCaptionsAndTips) {
  EXPECT_EQ(Form().WaveSrcFileLbl->text().toStdString(), "File Name");
  EXPECT_EQ(Form().WaveSrcGrpLbl->text().toStdString(), "Group Name");
  Form().FillUpForm();
  ClickButton(4);
  const struct {
    QWidget* control;
    const char* tip;
  } cases[] = {
      {.control = Form().WaveSrcFileLbl,
       .tip = "This shows the file name of the instrument being used for this block/step"},
      {.control = Form().WaveSrcGrpLbl,
       .tip = "This shows the group name of the instrument being used for this block/step"},
      {.control = Form().TunLeftFramPic, .tip = ""},
  };
  for (const auto& c : cases) {
    mother_.Tip = "old";
    // Sent through the application, so that a move the control leaves goes on to its box.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), c.control->mapToGlobal(QPointF(3, 3)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.control, &move);
    EXPECT_EQ(mother_.Tip, c.tip);
  }
}

class SourceBoxTest : public PropertyBoxTest {
 protected:
  void SetUp() override {
    PropertyBoxTest::SetUp();
    Form().FillUpForm();
    Form().resize(800, 600);
    Form().SrcFramPic->setGeometry(300, 200, 320, 160);
    Form().SrcFramPic->show();
  }
  PopUpFrame* Box() { return Form().SrcFramPic; }
  // A press at (x, y) inside the box, a move to (x + dx, y + dy), the release.
  void Drag(float x, float y, float dx, float dy) {
    emit Box()->MouseDown(1, 0, x, y);
    emit Box()->MouseMove(1, 0, x + dx, y + dy);
    emit Box()->MouseUp(1, 0, x + dx, y + dy);
  }
  // The corner pressed, moved by (dx, dy) and released.
  void Size(float dx, float dy) {
    Form().SrcFramSizeImg_MouseDown(1, 0, 6, 6);
    Form().SrcFramSizeImg_MouseMove(1, 0, 6 + dx, 6 + dy);
    Form().SrcFramSizeImg_MouseUp(1, 0, 6 + dx, 6 + dy);
  }
};

TEST_F(SourceBoxTest, DragsStopAtTheWindowsEdges) {
  Drag(10, 10, 25, -30);
  EXPECT_EQ(Box()->pos(), QPoint(325, 170));
  Drag(10, 10, 900, 900);
  EXPECT_EQ(Box()->pos(), QPoint(800 - 320, 600 - 160));
  Drag(10, 10, -2000, -2000);
  EXPECT_EQ(Box()->pos(), QPoint(0, 0));
  // A move without the press moves nothing and clears the tip.
  mother_.Tip = "old";
  emit Box()->MouseMove(0, 0, 50, 50);
  EXPECT_EQ(Box()->pos(), QPoint(0, 0));
  EXPECT_EQ(mother_.Tip, "");
}

TEST_F(SourceBoxTest, SizesBetweenTheLeastAndTheRoom) {
  Size(40, 20);
  EXPECT_EQ(Box()->size(), QSize(360, 180));
  Size(-1000, -1000);
  EXPECT_EQ(Box()->size(), QSize(100, 100));
  Size(5000, 5000);
  EXPECT_EQ(Box()->size(), QSize(800 - 300, 600 - 200));
  EXPECT_EQ(mother_.Tip, "Drag the corner to size this box.");
  // With less room than the least side, the least side wins.
  Box()->move(760, 550);
  Size(10, 10);
  EXPECT_EQ(Box()->size(), QSize(100, 100));
  EXPECT_FALSE(Form().SrcFramSizing);
}

TEST_F(SourceBoxTest, LayoutFollowsTheSize) {
  Size(0, 40);
  const int W = Box()->width();
  const int H = Box()->height();
  EXPECT_EQ(Form().SrcFramCloseBtnImg->x(), W - Form().SrcFramCloseBtnImg->width() - 2);
  EXPECT_EQ(Form().SrcFramSizeImg->geometry().bottomRight(), QPoint(W - 3, H - 3));
  EXPECT_EQ(Form().WavDisplayPic->width(), W - 4);
  EXPECT_EQ(Form().WavDisplayPic->y() + Form().WavDisplayPic->height(),
            H - Form().SrcFramSizeImg->height());
  // The released corner stretches the view's play pointer and puts it out of sight.
  EXPECT_EQ(Form().WavPlayPointerShp->height(), Form().WavDisplayPic->height());
  EXPECT_EQ(Form().WavPlayPointerShp->x(), -2);
}

}  // namespace
