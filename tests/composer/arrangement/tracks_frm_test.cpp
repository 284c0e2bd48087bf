// The arrangement window in use: layout, folding, scrolling, zoom, selection, the editor
// hand-over and playing the current track's range.
#include <gmock/gmock.h>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include "composer/arrangement/cycle_editor_session.h"
#include "composer/arrangement/row_picture.h"
#include "composer/engine/local_mixer.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/slider.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/dispatch.h"
#include "platform/localserver/member_table.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;

namespace {

using TracksFrmTest = ArrangementTest;

// Rows 90 + 2 high from y 154.
constexpr int kTop = 154;

// True only if every track row and the total row are marked as drawn. A cleared flag means that
// the picture has to be painted again.
bool AllDrawn() {
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    if (!Song.Tracks[t].PicDrawn) return false;
  }
  return TotalPicDrawn;
}

// Sets every flag by hand, so that a test can see which of them the next action clears.
void MarkAllDrawn() {
  for (int32_t t = 1; t <= Song.TrackCount; ++t) Song.Tracks[t].PicDrawn = true;
  TotalPicDrawn = true;
}

}  // namespace

TEST_F(TracksFrmTest, FixedPiecesAndRowsStackFromTheTop) {
  MakeSong(3, 50, {0, 100, 300}, 1000);
  TracksFrm& w = Open(800, 600);
  Grab("rows");
  EXPECT_EQ(w.TracksTop, kTop);
  // The header column takes 193 and the vertical scroll bar 20, which leaves 800 - 193 - 20 = 587
  // for the waveforms. The horizontal scroll bar has the same width.
  EXPECT_EQ(w.AllWavPic->geometry(), QRect(193, 30, 800 - 193 - 20, 77));
  EXPECT_EQ(w.ScalePic->width(), 800 - 193 - 20 - 4);
  EXPECT_EQ(w.VScroll1->geometry(), QRect(780, kTop, 20, 600 - kTop - 20));
  EXPECT_EQ(w.HScroll1->geometry(), QRect(193, 580, 587, 20));
  for (int t = 1; t <= 3; ++t) {
    // Each row is 90 high with a gap of 2, so the three rows start at 154, 246 and 338. The bottom
    // frame follows directly at 338 + 90 = 428.
    EXPECT_EQ(w.TrackGraphPic[t]->y(), kTop + (t - 1) * 92) << t;
    EXPECT_TRUE(w.TrackGraphPic[t]->isVisible());
    EXPECT_EQ(w.TrackLeverOpn[t]->y(), kTop + (t - 1) * 92 + 13);
  }
  EXPECT_EQ(w.BotLeftFramePic->y(), kTop + 2 * 92 + 90);
  EXPECT_EQ(mother.Panels["BeatTick"], "");
  EXPECT_EQ(w.HelpContextId(), 310);
  // The header boxes' backgrounds are keyed at the header column's whole width.
  EXPECT_EQ(w.BoxBackKey28, "GrayPinkBackX193Y28");
  EXPECT_EQ(w.BoxBackKey90, "GrayPinkBackX193Y90");
}

// Every slider of the window shows its back picture at its own inner size, fetched once when it
// was named: the picture covers the whole slider, not the size a new control starts with.
TEST_F(TracksFrmTest, EachSliderShowsItsBackPictureAtItsOwnSize) {
  MakeSong(2, 50, {0}, 1000);
  TracksFrm& w = Open();
  for (Slider* slider : {w.CyPanSlider, w.CyVolumeSlider, w.CyHeightSlider, w.TempoSlider}) {
    SCOPED_TRACE(slider->ToolTip().toStdString() + " " + std::to_string(slider->width()) + "x" +
                 std::to_string(slider->height()));
    std::string back = "BallPointer_Back";
    // The key is built from the slider's present size. A picture fetched before the slider had its
    // final size would have another key and fail here.
    EXPECT_EQ(slider->BackPictureKey(),
              ImageProcessFrm::Instance().Get_PicturName(back, slider->width(), slider->height()));
    EXPECT_EQ(slider->ShownPicture().size(), slider->size());
  }
  Grab("sliders");
}

TEST_F(TracksFrmTest, RoomForOneAndAHalfRowsShowsTwo) {
  MakeSong(4, 50, {0}, 1000);
  // 138 is one and a half times the row pitch of 92. A row that fits only in part still counts as
  // visible, so tracks 1 and 2 are shown.
  TracksFrm& w = Open(800, kTop + 138);
  EXPECT_EQ(w.FirstVisibleTrack, 1);
  EXPECT_EQ(w.LastVisibleTrack, 2);
  EXPECT_TRUE(w.TrackGraphPic[2]->isVisible());
  EXPECT_FALSE(w.TrackGraphPic[3]->isVisible());
  EXPECT_EQ(w.BotLeftFramePic->y(), kTop + 92 + 90);
  EXPECT_EQ(w.BotLeftFramePic->height(), 50);
  // Beyond the four tracks there are; laying out the rows pulls it back to the last one.
  w.FirstVisibleTrack = 9;
  w.Track_Position();
  EXPECT_EQ(w.FirstVisibleTrack, 4);
}

TEST_F(TracksFrmTest, FoldingMovesTheRowsBelowWithoutRepaintingThem) {
  MakeSong(4, 50, {0, 100}, 1000);
  TracksFrm& w = Open(800, 700);
  // One odd pixel marks the picture of row 3. A repaint would wipe it out, so the comparison after
  // folding shows whether the row was only moved.
  w.TrackGraphPic[3]->Image().setPixel(1, 1, qRgb(1, 2, 3));
  const QImage row3 = w.TrackGraphPic[3]->Image();
  MarkAllDrawn();
  // Setting the value does not stand for the user's click, so the signal is sent as well.
  w.TrackLeverOpn[2]->SetValue(0);
  emit w.TrackLeverOpn[2]->Click();
  // Lets waiting paint events run first; otherwise an unwanted repaint of row 3 could come after
  // the checks.
  QApplication::processEvents();
  Grab("folded");
  EXPECT_TRUE(w.TrackRows[2].Folded);
  EXPECT_EQ(w.TrackGraphPic[2]->height(), 28);
  // The folded row takes 28 + 2 instead of 92, so row 3 starts at 154 + 92 + 30 = 276.
  EXPECT_EQ(w.TrackGraphPic[3]->y(), kTop + 92 + 30);
  EXPECT_EQ(w.TrackGraphPic[3]->Image(), row3);
  EXPECT_TRUE(Song.Tracks[3].PicDrawn);
  EXPECT_FALSE(Song.Tracks[2].PicDrawn) << "the folded row is repainted";
}

TEST_F(TracksFrmTest, ScrollingDownStopsOnceTheLastTrackIsInView) {
  MakeSong(5, 50, {0}, 1000);
  // Room for three whole rows. With five tracks, first track 3 already shows 3, 4 and 5, so a
  // scroll to 4 is refused and the scroll bar itself is set back to 3.
  TracksFrm& w = Open(800, kTop + 3 * 92 + 20 + 10);
  w.VScroll1->setValue(2);
  EXPECT_EQ(w.FirstVisibleTrack, 2);
  EXPECT_EQ(w.TrackGraphPic[2]->y(), kTop);
  EXPECT_FALSE(w.TrackGraphPic[1]->isVisible());
  w.VScroll1->setValue(3);
  EXPECT_EQ(w.FirstVisibleTrack, 3);
  w.VScroll1->setValue(4);
  EXPECT_EQ(w.FirstVisibleTrack, 3) << "track 5 already wholly in view";
  EXPECT_EQ(w.VScroll1->value(), 3);
  w.VScroll1->setValue(1);
  EXPECT_EQ(w.FirstVisibleTrack, 1);
}

TEST_F(TracksFrmTest, RowsFollowTheThumbWhenLetGoTheTimeLineWhileDragged) {
  MakeSong(5, 50, {0}, 100000);
  TracksFrm& w = Open(800, kTop + 2 * 92 + 20 + 10);
  // Pressing the slider and moving its position imitates a drag. The rows wait for the release,
  // whereas the time line below moves during the drag.
  w.VScroll1->setSliderDown(true);
  w.VScroll1->setSliderPosition(3);
  EXPECT_EQ(w.FirstVisibleTrack, 1) << "still dragged";
  w.VScroll1->setSliderDown(false);
  EXPECT_EQ(w.FirstVisibleTrack, 3);
  w.HScroll1->setSliderDown(true);
  w.HScroll1->setSliderPosition(500);
  EXPECT_GT(w.FirstTick, 0) << "the time line follows at once";
  w.HScroll1->setSliderDown(false);
}

TEST_F(TracksFrmTest, HorizontalScrollShowsTheSongsEnd) {
  MakeSong(1, 50, {0}, 10000);
  TracksFrm& w = Open(800, 400);
  const int in_view = w.AllWavPic->width();
  MarkAllDrawn();
  w.HScroll1->setValue(1000);
  // At one pixel a tick the view holds as many ticks as it is wide: 10000 - 587 = 9413 is the last
  // start that leaves no empty space at the end.
  EXPECT_EQ(w.FirstTick, 10000 - in_view);
  EXPECT_FALSE(AllDrawn());
  // The song is now shorter than the view, so the same subtraction would be negative; the first
  // tick must stop at 0.
  Song.TotalTicks = 300;
  w.HScroll1->setValue(500);
  EXPECT_EQ(w.FirstTick, 0);
}

TEST_F(TracksFrmTest, ZoomAtItsEndsClearsNothing) {
  MakeSong(2, 50, {0}, 1000);
  TracksFrm& w = Open();
  // Enough steps to reach the upper end at 25. The flags are marked only afterwards, because every
  // real zoom step clears them.
  for (int i = 0; i < 16; ++i) w.ZoomTrackDisplay(0);
  EXPECT_EQ(w.PixelsPerTick, 25);
  MarkAllDrawn();
  // At the limit the scale stays the same, so the pictures are still right and must not be painted
  // again.
  w.ZoomTrackDisplay(0);
  EXPECT_TRUE(AllDrawn());
  w.ZoomTrackDisplay(1);
  EXPECT_EQ(w.PixelsPerTick, 22);
  EXPECT_FALSE(AllDrawn());
  for (int i = 0; i < 20; ++i) w.ZoomTrackDisplay(1);
  MarkAllDrawn();
  w.ZoomTrackDisplay(1);
  EXPECT_EQ(w.PixelsPerTick, 1);
  EXPECT_TRUE(AllDrawn());
}

TEST_F(TracksFrmTest, SelectAllStartsAtTickOne) {
  MakeSong(1, 50, {0}, 1000);
  TracksFrm& w = Open();
  TotalPicDrawn = true;
  // 0 selects everything and 1 nothing. The selection starts at tick 1, and an end of 0 means that
  // there is none.
  w.TrackSelectAllOrNone(0);
  EXPECT_EQ(Song.SelStartTick, 1);
  EXPECT_EQ(Song.SelEndTick, 1000);
  EXPECT_TRUE(SongChanged);
  EXPECT_FALSE(TotalPicDrawn);
  w.TrackSelectAllOrNone(1);
  EXPECT_EQ(Song.SelEndTick, 0);
}

TEST_F(TracksFrmTest, PlayTrackRangeRefusals) {
  MakeSong(1, 50, {0}, 1000);
  TracksFrm& w = Open();
  // There is no selection yet either, so the first message also shows that the current track is
  // checked before the selection.
  Song.CurTrack = 0;
  w.PlayTrackRange();
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "No current track selected");
  EXPECT_EQ(sink.Messages[0].Title, "Play Failed");
  Song.CurTrack = 1;
  w.PlayTrackRange();
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_THAT(sink.Messages[1].Text, ::testing::StartsWith("Make a selection"));
}

TEST_F(TracksFrmTest, UserCloseOnlyMinimises) {
  MakeSong(1, 50, {0}, 1000);
  TracksFrm& w = Open();
  // close() returns false when the window refuses the close event, so the window lives on.
  EXPECT_FALSE(w.close());
}

TEST_F(TracksFrmTest, EditorHandOver) {
  MakeSong(2, 50, {0}, 1000);
  TracksFrm& w = Open();
  // The editor changes the track and leaves with OK.
  FakeEditor editor;
  editor.modified = true;
  editor.ok = true;
  // Shifts the first position and lengthens the name, two changes that must survive OK and be
  // undone on cancel.
  editor.edit = [&editor] {
    Song.Tracks[Song.CurTrack].PlayPos[1].PosTicks += 100;
    Song.Tracks[Song.CurTrack].Name += "+";
    editor.modified = true;
  };
  w.SetCycleEditorSession(&editor);
  auto recorder = std::make_shared<TaskRecorder>();
  // A mixer with its own recorder, so the task checks below see only what this test's hand-over
  // sends.
  LocalMixer = std::make_unique<LocalMixerClass>(recorder);

  Song.Tracks[1].PicDrawn = true;
  w.EditCurrentTrackMusicCycle();
  EXPECT_TRUE(SongChanged);
  EXPECT_FALSE(Song.Tracks[1].PicDrawn) << "row repainted";
  EXPECT_FALSE(w.EditorOpen);

  SongChanged = false;
  // Taken after the accepted edit, so cancel must return to that state: the first position goes
  // from 100 to 200 in the editor and back to 100.
  const TrackType before = Song.Tracks[1];
  editor.ok = false;
  w.EditCurrentTrackMusicCycle();
  // The copy comes back; sending it renders the track's wave and keeps its stamps.
  EXPECT_EQ(Song.Tracks[1].Name, before.Name);
  EXPECT_EQ(Song.Tracks[1].PlayPos, before.PlayPos);
  EXPECT_EQ(Song.Tracks[1].ChangeStamp, before.ChangeStamp);
  EXPECT_THAT(recorder->Tasks, ::testing::Contains(blendrick::MixTask_SourceWav));

  recorder->Tasks.clear();
  // With nothing edited, leaving without OK has nothing to restore, so no task may be sent.
  editor.edit = nullptr;
  w.EditCurrentTrackMusicCycle();
  EXPECT_TRUE(recorder->Tasks.empty());
  // The mixer is global, so it is dropped here to keep later tests from using this recorder.
  LocalMixer.reset();
}
