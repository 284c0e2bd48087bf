// The pattern panel's buttons and commands, the play controls, and zoom and pan of the views.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTest>

#include "composer/cycle_editor/picture_label.h"
#include "composer/shell/picture_button.h"
#include "composer/skin/trans_display.h"
#include "platform/ui/picture_box.h"
#include "playback/loop_setting.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/composer/skin/text_places.h"

namespace {

// Bringing both sides to one format lets two pictures be compared by their pixels, since QImage
// treats images of different formats as unequal.
QImage Rgb(const QPixmap& picture) {
  return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// A recording mother window is installed around each test to catch the status tips. Most tests
// call the form's mouse handlers directly with panel coordinates, where rows are 22 pixels apart
// and the open pattern adds CurPatExtraHeight below its own row. Moving sets HotTuneNo, the
// pattern the row buttons act on, so a move over the row has to come before a click on one of
// them.
class PatternPanelTest : public CycleEditorTest {
 protected:
  void SetUp() override {
    CycleEditorTest::SetUp();
    InstallMotherWindow(&mother_);
  }
  void TearDown() override {
    // The recorder is a member of the fixture, so it is taken out before it is destroyed, and
    // before the base class tears down.
    InstallMotherWindow(nullptr);
    CycleEditorTest::TearDown();
  }
  // Which of delete, mute, stop and play are shown.
  std::string Shown() {
    std::string shown;
    const std::pair<QWidget*, const char*> buttons[] = {{Form().TunDeleteBtn, "delete "},
                                                        {Form().TunMuteBtn, "mute "},
                                                        {Form().TunStopBtn[0], "stop "},
                                                        {Form().TunPlayBtn[0], "play "}};
    for (const auto& [button, name] : buttons) {
      // Visibility is asked relative to the panel, because plain isVisible would be false as long
      // as the form's window itself is not shown.
      if (button->isVisibleTo(Form().TunPropPic)) shown += name;
    }
    return shown;
  }
  // Moves over each button's column of the row at height y.
  std::string ShownOverColumns(float y) {
    // The results of the four moves are joined. "mute stop play " therefore means that the first
    // move showed nothing and the others one button each; a button that lingered would appear
    // twice.
    std::string shown;
    for (QWidget* button :
         {static_cast<QWidget*>(Form().TunDeleteBtn), static_cast<QWidget*>(Form().TunMuteBtn),
          static_cast<QWidget*>(Form().TunStopBtn[0]),
          static_cast<QWidget*>(Form().TunPlayBtn[0])}) {
      Form().TunPropPic_MouseMove(0, 0, static_cast<float>(button->x() + 1), y);
      shown += Shown();
    }
    return shown;
  }
  // A mark on the pattern rows that any repaint clears.
  void MarkRows() { Form().TunPropPic->Image.setPixel(0, 0, qRgb(1, 2, 3)); }
  bool RowsRepainted() { return Form().TunPropPic->Image.pixel(0, 0) != qRgb(1, 2, 3); }

  // Members are built in the order they are declared, and the recorder takes the log, so the log
  // has to stay first.
  CallLog log_;
  RecordingMother mother_{log_};
};

TEST_F(PatternPanelTest, RowButtonsShowOverTheirOwnColumnOfTheRowUnderThePointer) {
  UseTrack(TrackKind_BarCycle, {TestTune({0})});
  Form().FillUpForm();
  // A single pattern cannot be deleted, so its delete column shows nothing. With three patterns
  // the button appears.
  EXPECT_EQ(ShownOverColumns(10), "mute stop play ");
  EXPECT_EQ(Form().TunMuteBtn->y(), 6);

  UseTrack(TrackKind_BarCycle, {TestTune({0}), TestTune({0}), TestTune({0})});
  Form().FillUpForm();
  EXPECT_EQ(ShownOverColumns(10), "delete mute stop play ");
  EXPECT_EQ(mother_.Tip, "Pattern shown in light blue is current. Right click for menu.");
  // Pattern 1 is open, so the third row lies two rows of 22 and the extra height below the first.
  const float third = 6 + 44 + Form().CurPatExtraHeight;
  Form().TunPropPic_MouseMove(0, 0, Form().TunPlayBtn[0]->x() + 1.0f, third);
  EXPECT_EQ(Shown(), "play ");
  EXPECT_EQ(Form().HotTuneNo, 3);
  EXPECT_EQ(Form().TunPlayBtn[0]->y(), 6 + 44 - 1 + Form().CurPatExtraHeight + 1);
  // Into the open area, and between the rows below it.
  Form().TunPropPic_MouseMove(0, 0, Form().TunPlayBtn[0]->x() + 1.0f, 60);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(mother_.Tip, "");
  EXPECT_EQ(Form().HotTuneNo, 3);
  // Rows are 22 pixels apart but not as tall, so 19 pixels below this point is already the gap.
  Form().TunPropPic_MouseMove(0, 0, Form().TunPlayBtn[0]->x() + 1.0f, third + 19);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(mother_.Tip,
            "Move mouse on Pattern to see controls. Pattern shown in light blue is current.");

  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  EXPECT_EQ(ShownOverColumns(10), "");
}

// The current pattern's property panel: no control covers another (the effect button keeps
// clear of the pan slider and its ticks) and each lies wholly inside the panel, for both kinds of
// cycle.
TEST_F(PatternPanelTest, NoControlOfThePropertyPanelCoversAnother) {
  for (uint8_t kind : {TrackKind_BarCycle, TrackKind_StepCycle}) {
    SCOPED_TRACE(static_cast<int>(kind));
    UseTrack(kind, {TestTune({0, 4}), TestTune({0})});
    Form().FillUpForm();
    Form().show();
    const QWidget* panel = Form().TunPropPic1;
    std::vector<const QWidget*> shown;
    // Only direct children are compared: their geometry is given in the panel's coordinates, while
    // that of deeper ones refers to their own parents.
    for (const QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isVisibleTo(panel)) shown.push_back(child);
    }
    // With few or no visible controls the loops would pass without proving anything.
    ASSERT_GT(shown.size(), 10u);
    for (size_t a = 0; a < shown.size(); ++a) {
      EXPECT_TRUE(panel->rect().contains(shown[a]->geometry()))
          << shown[a]->metaObject()->className();
      // Starting after a takes each pair once and never compares a control with itself.
      for (size_t b = a + 1; b < shown.size(); ++b) {
        EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
            << shown[a]->metaObject()->className() << " and "
            << shown[b]->metaObject()->className();
      }
    }
    Form().TunPropPic->grab().save(
        QDir::temp().filePath(QString("cycle_editor_pattern_panel_%1.png").arg(kind)));
  }
}

// The pattern settings' numbers stand inside their boxes, where the edit box a click opens
// shows them, for both kinds of cycle with the additional properties shown.
TEST_F(PatternPanelTest, TheSettingsNumbersStandInsideTheirBoxes) {
  for (uint8_t kind : {TrackKind_BarCycle, TrackKind_StepCycle}) {
    SCOPED_TRACE(static_cast<int>(kind));
    UseTrack(kind, {TestTune({0, 4}), TestTune({0})});
    Form().FillUpForm();
    Form().show();
    Form().MorePatPropChk->setChecked(true);
    // setChecked changes the box without emitting a click, so the click's handler is called by
    // hand to bring out the additional fields.
    Form().MorePatPropChk_Click();
    int shown = 0;
    for (TransDisplay* field : {Form().TuneRepeatsTxt, Form().TuneDurTxt, Form().TuneDelayTicTxt[1],
                                Form().TuneDelayTicTxt[2], Form().TuneDelayStpTxt,
                                Form().TuneTotStepsTxt, Form().TuneCycStepsTxt}) {
      // The list holds the fields of both kinds of cycle, and those the present kind does not use
      // are passed over. The count after the loop, 3 for a bar cycle and 5 for a step cycle, shows
      // that none was skipped by mistake.
      if (!field->isVisibleTo(Form().TunPropPic)) continue;
      SCOPED_TRACE(field->Text().toStdString());
      ++shown;
      const TextPlaces places = TextPlacesOf(*field);
      ASSERT_FALSE(places.Shown.isEmpty());
      EXPECT_TRUE(places.Inside.contains(places.Shown));
      // Equal places mean the number does not jump when the edit box opens over it.
      EXPECT_EQ(places.Shown, places.Edited);
    }
    EXPECT_EQ(shown, kind == TrackKind_BarCycle ? 3 : 5);
    Form().TunPropPic->grab().save(
        QDir::temp().filePath(QString("cycle_editor_pattern_fields_%1.png").arg(kind)));
  }
}

TEST_F(PatternPanelTest, PressOnARowMakesItCurrent) {
  UseTrack(TrackKind_BarCycle, {TestTune({0}), TestTune({0}), TestTune({0})});
  Form().FillUpForm();
  MarkRows();
  Form().TunPropPic_MouseDown(2, 0, 5, 6 + 44 + Form().CurPatExtraHeight);
  EXPECT_EQ(Current().CurTune, 3);
  EXPECT_TRUE(RowsRepainted());
  // Between rows: the current pattern kept, nothing repainted.
  MarkRows();
  // Pattern 3 is open now, so no extra height lies above row 2. That row begins at 6 + 22, and 18
  // pixels further down is the gap below it.
  Form().TunPropPic_MouseDown(2, 0, 5, 6 + 22 + 18);
  EXPECT_EQ(Current().CurTune, 3);
  EXPECT_FALSE(RowsRepainted());
  // Choosing another pattern is not an edit, so the track stays unmodified.
  EXPECT_FALSE(Form().Cycle_Modified);

  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  // A single file has one pattern, so a hovered number left over from elsewhere must be brought
  // back to 1 by the press.
  Form().HotTuneNo = 4;
  Form().TunPropPic_MouseDown(2, 0, 5, 10);
  EXPECT_EQ(Form().HotTuneNo, 1);
}

TEST_F(PatternPanelTest, MuteTogglesTheHoveredPatternAndSendsTheTrack) {
  UseTrack(TrackKind_BarCycle, {TestTune({0}), TestTune({0})});
  Form().FillUpForm();
  const float mute_x = Form().TunMuteBtn->x() + 1.0f;
  // Pattern 1 is open, so row 2 starts one row and the extra height below the first. This move is
  // what makes pattern 2 the target of the button.
  Form().TunPropPic_MouseMove(0, 0, mute_x, 6 + 22 + Form().CurPatExtraHeight);
  ASSERT_EQ(Form().HotTuneNo, 2);
  QTest::mouseClick(Form().TunMuteBtn, Qt::LeftButton);
  EXPECT_EQ(Current().Tunes[2].Mute, 1);
  EXPECT_EQ(Current().Tunes[2].ChangeStamp, 8);
  EXPECT_EQ(mixer_->SentTracks, std::vector<int32_t>{1});
  EXPECT_TRUE(Form().Cycle_Modified);
  // The click hides the button, so the pointer has to move over the row again before its new
  // picture, red for muted, can be checked.
  EXPECT_TRUE(Form().TunMuteBtn->isHidden());
  Form().TunPropPic_MouseMove(0, 0, mute_x, 6 + 22 + Form().CurPatExtraHeight);
  EXPECT_EQ(Rgb(Form().TunMuteBtn->pixmap()), Rgb(Form().MuteRedPic->pixmap()));
  Form().TunMuteBtn_Click();
  EXPECT_EQ(Current().Tunes[2].Mute, 0);
  Form().TunPropPic_MouseMove(0, 0, mute_x, 6 + 22 + Form().CurPatExtraHeight);
  EXPECT_EQ(Rgb(Form().TunMuteBtn->pixmap()), Rgb(Form().MuteGreenPic->pixmap()));
  // Pattern 1 is the current one, yet its stamp stays at 7: muting follows the hovered pattern.
  EXPECT_EQ(Current().Tunes[1].ChangeStamp, 7);
}

TEST_F(PatternPanelTest, ZoomButtonsSetTheBlockViewsWidth) {
  Form().FillUpForm();
  Form().NoteWaveView.Width = 1000;
  // The flag is raised beforehand so that the first zoom has something to clear.
  Form().NoteWaveView.WholeWave = true;
  QTest::mouseClick(Form().ZoomBtn[0], Qt::LeftButton);  // the source box is hidden: no drawing
  // Button 0 narrows the view to 0.6 of its width, 1000 to 600, and button 1 takes it back to
  // 1000. Button 2 sets the width of the picture, button 3 asks for the whole wave, and a number
  // without a button, 7, changes nothing.
  EXPECT_EQ(Form().NoteWaveView.Width, 600);
  EXPECT_FALSE(Form().NoteWaveView.WholeWave);
  Form().ZoomBtn_Click(1);
  EXPECT_EQ(Form().NoteWaveView.Width, 1000);
  Form().ZoomBtn_Click(2);
  EXPECT_EQ(Form().NoteWaveView.Width, Form().WavDisplayPic->width());
  Form().ZoomBtn_Click(3);
  EXPECT_TRUE(Form().NoteWaveView.WholeWave);
  Form().ZoomBtn_Click(7);
  EXPECT_TRUE(Form().NoteWaveView.WholeWave);
}

TEST_F(PatternPanelTest, ZoomBoxDroppedOutsideTheViewComesBackInside) {
  Form().FillUpForm();
  QWidget& box = *Form().ZoomFlotFramPic[1];
  const int view_width = Form().WavDisplayPic->width();
  box.move(10, 10);
  Form().ZoomFlotFramPic_MouseDown(1, 2, 3);
  // Positions are relative to the box, which was gripped at (2, 3). The move is thus view width -
  // 10 - half the box to the right and 2 down, taking it from (10, 10) to a place where half of it
  // hangs outside.
  Form().ZoomFlotFramPic_MouseMove(1, 2 + view_width - 10 - box.width() / 2.0f, 5);
  EXPECT_EQ(box.pos(), QPoint(view_width - box.width() / 2, 12));
  EXPECT_EQ(mother_.Tip, "Zoom box. Use mouse on this blue area to drag this box.");
  Form().ZoomFlotFramPic_MouseUp(1);
  // The box may leave the view during the drag and is pulled back at the release, here until its
  // right edge meets the view's.
  EXPECT_EQ(box.x() + box.width(), view_width);
  EXPECT_FALSE(Form().ZoomBoxDragging);
  box.move(-30, -30);
  // The release corrects the place on both axes and needs no press before it.
  Form().ZoomFlotFramPic_MouseUp(1);
  EXPECT_EQ(box.pos(), QPoint(0, 0));
}

TEST_F(PatternPanelTest, OutputViewPansOnlyTowardsMoreWave) {
  Form().FillUpForm();
  WaveViewType& view = Form().TrackWaveView;
  ASSERT_GT(view.WaveLength, 100);
  const WaveViewType before = view;
  PictureBox* pic = Form().TunDisplayPic;
  // The whole wave is shown: neither way has more wave, the snapshot stays.
  QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(200, 20));
  EXPECT_TRUE(Form().CycleDragging);
  EXPECT_TRUE(Form().TunDisplayImg->isVisibleTo(&Form()));
  QTest::mouseMove(pic, QPoint(150, 20));
  EXPECT_EQ(Form().TunDisplayImg->x(), 0);
  QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(150, 20));
  EXPECT_FALSE(Form().CycleDragging);
  EXPECT_TRUE(Form().TunDisplayImg->isHidden());
  EXPECT_EQ(view.StartPos, before.StartPos);
  EXPECT_EQ(view.Width, before.Width);

  // Zoomed in at the start: the snapshot follows a drag to the left and the view moves on.
  Form().ViewBtnPic_Click(0);
  // The start is noted after zooming, since the button may move it. Dragging 10 pixels to the left
  // then shifts the snapshot by -10 and the view to a later start.
  const int32_t start = view.StartPos;
  QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(200, 20));
  QTest::mouseMove(pic, QPoint(190, 20));
  EXPECT_EQ(Form().TunDisplayImg->x(), -10);
  QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(190, 20));
  EXPECT_GT(view.StartPos, start);
  // A click without moving leaves the view as it is.
  const WaveViewType zoomed = view;
  QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(100, 20));
  EXPECT_EQ(view.StartPos, zoomed.StartPos);
  EXPECT_EQ(view.Width, zoomed.Width);
}

TEST_F(PatternPanelTest, ViewButtonsZoomTheOutputView) {
  Form().FillUpForm();
  WaveViewType& view = Form().TrackWaveView;
  const int32_t whole = view.Width;
  Form().ViewBtnPic_Click(0);
  // The expected width is rounded to the nearest whole number, with halves going to the even one,
  // as nearbyint does by default.
  EXPECT_EQ(view.Width, static_cast<int32_t>(std::nearbyint(whole * 0.6)));
  Form().ViewBtnPic_Click(5);
  EXPECT_EQ(view.Width, whole);
}

// The patterns are otherwise alike, so their repeats serve as name tags: Repeats returns them in
// the present order, and {1, 3} after a deletion means the second pattern went. UseThree loads a
// fresh track, which sets order and stamps back for each case.
class PatternCommandsTest : public PatternPanelTest {
 protected:
  // Three patterns told apart by their repeats 1, 2, 3.
  void UseThree(int32_t current) {
    std::vector<TuneType> tunes;
    for (int32_t r = 1; r <= 3; ++r) {
      TuneType tune = TestTune({0});
      tune.Repeats = r;
      tunes.push_back(tune);
    }
    UseTrack(TrackKind_BarCycle, tunes);
    Current().CurTune = current;
    Form().FillUpForm();
  }
  std::vector<int32_t> Repeats() {
    std::vector<int32_t> repeats;
    for (int32_t t = 1; t <= Current().TuneCount; ++t)
      repeats.push_back(Current().Tunes[t].Repeats);
    return repeats;
  }
};

// Deleting a pattern before the current one moves its number down so that the same pattern stays
// current. When the current one itself goes, the next takes its place, or the previous one if it
// was the last.
TEST_F(PatternCommandsTest, DeleteShiftsThePatternsAndKeepsTheCurrentOne) {
  struct Case {
    int32_t Current, Deleted;
    std::vector<int32_t> Left;
    int32_t CurrentRepeats;
  };
  const Case cases[] = {
      {.Current = 3, .Deleted = 2, .Left = {1, 3}, .CurrentRepeats = 3},
      {.Current = 3, .Deleted = 3, .Left = {1, 2}, .CurrentRepeats = 2},
      {.Current = 1, .Deleted = 1, .Left = {2, 3}, .CurrentRepeats = 2},
  };
  for (const Case& c : cases) {
    UseThree(c.Current);
    // The mixer's record and the modified flag outlive the change of track, so they are cleared
    // for each case.
    mixer_->SentTracks.clear();
    Form().Cycle_Modified = false;
    messages_.Answers = {MsgAnswer::Yes};
    Form().TuneDelete(c.Deleted);
    EXPECT_EQ(Repeats(), c.Left) << c.Deleted;
    EXPECT_EQ(Current().Tunes[Current().CurTune].Repeats, c.CurrentRepeats) << c.Deleted;
    // The stamp is 41 in every case, because each begins with a fresh track at 40 and deletes
    // once.
    EXPECT_EQ(Current().ChangeStamp2, 41);
    EXPECT_EQ(mixer_->SentTracks, std::vector<int32_t>{1});
    EXPECT_TRUE(Form().Cycle_Modified);
  }
  EXPECT_EQ(messages_.Messages.back().Text, "Do you want to delete this Pattern");
  EXPECT_EQ(messages_.Messages.back().Buttons, MsgButtons::YesNo);
}

TEST_F(PatternCommandsTest, DeleteRefusesAndChangesNothing) {
  UseThree(1);
  messages_.Answers = {MsgAnswer::No};
  Form().TuneDelete(2);
  EXPECT_EQ(Repeats(), (std::vector<int32_t>{1, 2, 3}));
  // Numbers just outside 1 to 3 are dropped before any question is put to the user.
  for (int32_t number : {0, 4}) {
    messages_.Messages.clear();
    Form().TuneDelete(number);
    EXPECT_TRUE(messages_.Messages.empty()) << number;
    EXPECT_EQ(Repeats(), (std::vector<int32_t>{1, 2, 3}));
  }
  UseTrack(TrackKind_BarCycle, {TestTune({0})});
  Form().FillUpForm();
  // Refusals that depend on the track are told to the user: the last pattern has to stay, and a
  // single file's pattern is neither added nor deleted.
  Form().TuneDelete(1);
  EXPECT_EQ(messages_.Messages.back().Text, "Can not delete the last one");
  UseTrack(TrackKind_SingleFile, {TestTune({0})});
  Form().FillUpForm();
  Form().TuneDelete(1);
  EXPECT_EQ(messages_.Messages.back().Text,
            "Can not add/delete Pattern for Single File Type track.");
  EXPECT_EQ(Current().TuneCount, 1);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
}

// Pattern 1 is current but the pointer is over row 2, so pattern 2 is the one that must go. The
// button hides afterwards, as its row has changed.
TEST_F(PatternCommandsTest, DeleteButtonDeletesTheHoveredPattern) {
  UseThree(1);
  Form().TunPropPic_MouseMove(0, 0, Form().TunDeleteBtn->x() + 1.0f,
                              6 + 22 + Form().CurPatExtraHeight);
  ASSERT_FALSE(Form().TunDeleteBtn->isHidden());
  messages_.Answers = {MsgAnswer::Yes};
  QTest::mouseClick(Form().TunDeleteBtn, Qt::LeftButton);
  EXPECT_EQ(Repeats(), (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(Form().TunDeleteBtn->isHidden());
}

TEST_F(PatternCommandsTest, MoveSwapsTheCurrentPatternWithItsNeighbour) {
  UseThree(1);
  MarkRows();
  // Direction 1 is up and 2 is down. At the top or bottom such a move ends before any painting, so
  // the mark survives; a number that is no direction, 3, repaints but changes nothing.
  Form().TuneMove(1);
  EXPECT_FALSE(RowsRepainted());
  Current().CurTune = 3;
  Form().TuneMove(2);
  EXPECT_FALSE(RowsRepainted());
  Form().TuneMove(3);
  EXPECT_TRUE(RowsRepainted());
  EXPECT_FALSE(Form().Cycle_Modified);

  Form().TuneMove(1);
  // The third pattern moves up past the second and stays current, so its number falls to 2.
  // Another move up makes it first, and the move down after that undoes the last step.
  EXPECT_EQ(Repeats(), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(Current().CurTune, 2);
  Form().TuneMove(1);
  EXPECT_EQ(Repeats(), (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(Current().CurTune, 1);
  Form().TuneMove(2);
  EXPECT_EQ(Repeats(), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_TRUE(Form().Cycle_Modified);
  // Reordering marks the track as modified, but it is not sent and no stamp changes.
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_EQ(Current().ChangeStamp2, 40);
  for (int32_t t = 1; t <= 3; ++t) EXPECT_EQ(Current().Tunes[t].ChangeStamp, 7);
}

using CyclePlayControlsTest = PatternPanelTest;

TEST_F(CyclePlayControlsTest, LoopPicturesSwitchLoopPlayAndShowOneOfTheirPair) {
  Form().FillUpForm();
  const bool first = playback::LoopPlayOn;
  // Two clicks bring the loop setting, which is shared by the whole program, back to where it
  // began, so the tests that follow find it unchanged.
  for (int click = 1; click <= 2; ++click) {
    // The click goes to whichever picture of the pair is on show: 5 while looping is on, 3 while
    // it is off.
    const int16_t shown = playback::LoopPlayOn ? 5 : 3;
    Form().PlayBtnPic_Click(shown);
    Form().ShowLoopState(playback::LoopPlayOn);  // the shell's part, without a main window
    EXPECT_NE(Form().PlayBtnPic[3]->isVisibleTo(&Form()),
              Form().PlayBtnPic[5]->isVisibleTo(&Form()));
    EXPECT_EQ(Form().PlayBtnPic[5]->isVisibleTo(&Form()), playback::LoopPlayOn);
    EXPECT_EQ(Form().LoopOnChk[0]->isChecked(), playback::LoopPlayOn);
  }
  EXPECT_EQ(playback::LoopPlayOn, first);
  // The pictures of a pair lie on the same spot, so switching their visibility looks like one
  // button changing its face.
  EXPECT_EQ(Form().PlayBtnPic[5]->pos(), Form().PlayBtnPic[3]->pos());
  EXPECT_EQ(Form().PlayBtnPic[4]->pos(), Form().PlayBtnPic[1]->pos());
}

TEST_F(CyclePlayControlsTest, PlayStateSwitchesThePausePicturesAndTheNotesPauseButton) {
  Form().FillUpForm();
  Form().ShowPlayState(true);
  EXPECT_FALSE(Form().PlayBtnPic[1]->isVisibleTo(&Form()));
  EXPECT_TRUE(Form().PlayBtnPic[4]->isVisibleTo(&Form()));
  // The note's button offers a pause while playing and continuing while stopped, in step with the
  // pair of pictures.
  EXPECT_EQ(Rgb(Form().FilePlayBtn[3]->pixmap()), Rgb(QPixmap::fromImage(Form().PauseImg)));
  Form().ShowPlayState(false);
  EXPECT_TRUE(Form().PlayBtnPic[1]->isVisibleTo(&Form()));
  EXPECT_FALSE(Form().PlayBtnPic[4]->isVisibleTo(&Form()));
  EXPECT_EQ(Rgb(Form().FilePlayBtn[3]->pixmap()), Rgb(QPixmap::fromImage(Form().ContinueImg)));
}

TEST_F(CyclePlayControlsTest, PlayWithTheDriverOffShowsTheDispatchersMessage) {
  Form().FillUpForm();
  for (int16_t index : {0, 1, 2, 4}) {
    // The messages are cleared in each round, so the count of one belongs to this button alone.
    messages_.Messages.clear();
    Form().PlayBtnPic_Click(index);
    ASSERT_EQ(messages_.Messages.size(), 1u) << index;
    EXPECT_EQ(messages_.Messages[0].Title, "Play failed");
  }
  for (int16_t index : {1, 2, 3}) {
    messages_.Messages.clear();
    Form().FilePlayBtn_Click(index);
    EXPECT_EQ(messages_.Messages.size(), 1u) << index;
  }
  messages_.Messages.clear();
  // Numbers that start nothing must stay silent; a message here would mean they had reached the
  // player.
  Form().PlayBtnPic_Click(6);
  Form().FilePlayBtn_Click(0);
  EXPECT_TRUE(messages_.Messages.empty());
}

}  // namespace
