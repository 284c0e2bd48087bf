// Playing the grid: the checks and their messages, the marker's place for a play position, the
// tick that reports "Done", and the tempo slider.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "kids/engine/play_front.h"
#include "kids/engine/song_model.h"
#include "kids/ui/grid_play.h"
#include "kids/ui/tempo_slider.h"
#include "playback/play_state.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

using GridPlayTest = KidsUiTest;

TEST(GridPlayMarkerTest, PlaceOfAPosition) {
  PlayMarkerPlace all = PlaceGridPlayMarker(66151, 44100, 320, 1, -1, 1, 1, 6);
  EXPECT_TRUE(all.AllShown);
  EXPECT_FALSE(all.TrackShown);
  EXPECT_EQ(all.Left, 24);
  // Track 3 while the grid shows tracks from 4: hidden; scrolled back, on its row.
  PlayMarkerPlace hidden = PlaceGridPlayMarker(66151, 44100, 320, 1, 3, 1, 4, 6);
  EXPECT_FALSE(hidden.AllShown);
  EXPECT_FALSE(hidden.TrackShown);
  PlayMarkerPlace shown = PlaceGridPlayMarker(66151, 44100, 320, 1, 3, 1, 2, 6);
  EXPECT_TRUE(shown.TrackShown);
  EXPECT_EQ(shown.TrackTop, 20 + 46 + 7);
  // Scrolled right: the marker out of sight to the left; a damaged rate shows nothing.
  EXPECT_EQ(PlaceGridPlayMarker(66151, 44100, 320, 1, -1, 20, 1, 6).Left, -33);
  EXPECT_FALSE(PlaceGridPlayMarker(66151, 0, 320, 1, -1, 1, 1, 6).AllShown);
  EXPECT_FALSE(PlaceGridPlayMarker(0, 0, 320, 1, -1, 1, 1, 6).AllShown);
}

TEST(TempoSliderTest, Arithmetic) {
  // R = 137 beside L = 614.
  EXPECT_EQ(ReadTempoPointer(614, 614, 137).Percent, 50);
  EXPECT_EQ(ReadTempoPointer(614, 614, 137).Seconds, 240);
  EXPECT_EQ(ReadTempoPointer(751, 614, 137).Percent, 200);
  EXPECT_EQ(ReadTempoPointer(751, 614, 137).Seconds, 60);
  const TempoReading middle = ReadTempoPointer(614 + 68.5, 614, 137);
  EXPECT_EQ(middle.Percent, 125);
  EXPECT_EQ(middle.Tempo, 400);
  EXPECT_EQ(middle.Seconds, 96);
  const TempoPointerPlace fast = PlaceTempoPointer(700, 614, 137);
  EXPECT_DOUBLE_EQ(fast.Left, 751);
  EXPECT_EQ(fast.Percent, 200);
  EXPECT_EQ(fast.Seconds, 55);
  EXPECT_EQ(PlaceTempoPointer(0, 614, 137).Seconds, 0);
  EXPECT_DOUBLE_EQ(PlaceTempoPointer(320, 614, 137).Left, 614 + 137 / 3.0);
  EXPECT_EQ(PercentText(125), "125%");
  EXPECT_EQ(SecondsText(96), "96 sec");
}

TEST_F(GridPlayTest, TempoPointerDrag) {
  MainFrm& window = OpenMainWindow();
  window.UpdateTempoSliderValue();
  EXPECT_EQ(window.TempoLbl->text(), "100%");
  EXPECT_EQ(window.SngDurLbl->text(), "120 sec");
  EXPECT_EQ(window.TempoPrtImg->x(), 660);  // 614 + 45.67
  QWidget* pointer = window.TempoPrtImg;
  // A click without a move at the song's tempo changes nothing.
  SendMouse(pointer, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(pointer, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(CurSong.Tempo, 320);
  EXPECT_FALSE(KidsSongChanged);
  // Far right: the pointer stops at the bar's end.
  CurSong.Tracks[1].TrackWaveReady = true;
  CurSong.Tracks[2].Tune.TuneWaveReady = true;
  CurSong.SongWaveReady = true;
  SendMouse(pointer, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(pointer, QEvent::MouseMove, QPoint(400, 5), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(pointer->x(), 751);
  EXPECT_EQ(window.TempoLbl->text(), "200%");
  EXPECT_EQ(window.SngDurLbl->text(), "60 sec");
  EXPECT_EQ(CurSong.Tempo, 320);  // only the release changes the song
  SendMouse(pointer, QEvent::MouseButtonRelease, QPoint(400, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(CurSong.Tempo, 640);
  EXPECT_TRUE(KidsSongChanged);
  EXPECT_FALSE(CurSong.SongWaveReady);
  EXPECT_FALSE(CurSong.Tracks[1].TrackWaveReady);
  EXPECT_FALSE(CurSong.Tracks[2].Tune.TuneWaveReady);
  Grab(*window.ControlFramePic, "tempo_200");
  // Far left.
  SendMouse(pointer, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(pointer, QEvent::MouseMove, QPoint(-400, 5), Qt::NoButton, Qt::LeftButton);
  SendMouse(pointer, QEvent::MouseButtonRelease, QPoint(-400, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(pointer->x(), 614);
  EXPECT_EQ(window.TempoLbl->text(), "50%");
  EXPECT_EQ(window.SngDurLbl->text(), "240 sec");
  EXPECT_EQ(CurSong.Tempo, 160);
  Grab(*window.ControlFramePic, "tempo_50");
  // A stored tempo beyond the range: the right end, its own seconds; released there, 640.
  CurSong.Tempo = 700;
  window.UpdateTempoSliderValue();
  EXPECT_EQ(pointer->x(), 751);
  EXPECT_EQ(window.TempoLbl->text(), "200%");
  EXPECT_EQ(window.SngDurLbl->text(), "55 sec");
  SendMouse(pointer, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(pointer, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(CurSong.Tempo, 640);
  CurSong.Tempo = 0;
  window.UpdateTempoSliderValue();
  EXPECT_EQ(window.SngDurLbl->text(), "0 sec");
}

TEST_F(GridPlayTest, PlayChecksAndTheirMessages) {
  MainFrm& window = OpenMainWindow();
  // Painted, tunes without names, no audio track: the warning, then the song plays on.
  CurSong.Tracks[1].Cells[3] = kCellPainted;
  QTest::mouseClick(window.PlayAllBtn, Qt::LeftButton);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Please select tune for track using tune button.");
  EXPECT_TRUE(CurSong.SongWaveReady);
  // Named tunes, nothing painted: the message and its note, silence.
  CurSong.Tracks[1].Cells[3] = kCellNever;
  CurSong.Tracks[1].Tune.Name = "Star";
  CurSong.SongWaveReady = false;
  QTest::mouseClick(window.PlayAllBtn, Qt::LeftButton);
  ASSERT_EQ(sink_.Messages.size(), 2u);
  EXPECT_EQ(sink_.Messages[1].Text,
            "Please paint on the track.\nUse the paint button and draw on the track.");
  EXPECT_FALSE(CurSong.SongWaveReady);
  // Five tracks, nothing painted, a click on the top strip: none of these messages.
  CurSong.TrackCount = 5;
  CurSong.Tracks.RedimPreserve(5);
  for (int32_t t = 3; t <= 5; ++t) InitTrack(t);
  SendMouse(window.TrackPic, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton,
            Qt::LeftButton);
  EXPECT_EQ(sink_.Messages.size(), 2u);

  // One track: no step on; not painted; clicked after the last painted cell; nothing painted.
  window.ButtonTrackNo = 1;
  window.TrackPlayBtn_Click();
  EXPECT_EQ(sink_.Messages.back().Text,
            "Please select a tune or edit it.\nUse the first button on the left.");
  CurSong.Tracks[1].Tune.Steps[1].On = 1;
  window.TrackPlayBtn_Click();
  EXPECT_EQ(sink_.Messages.back().Text,
            "This track is not painted.\nUse the Brush button and paint on the track.");
  window.PlayTrackFromCell(1, 10);
  EXPECT_EQ(sink_.Messages.back().Text,
            "Please paint on the track, after that you can play it.\nUse the paint button and "
            "draw on the track.");
  CurSong.Tracks[1].Cells[3] = kCellPainted;
  window.PlayTrackFromCell(1, 10);
  EXPECT_EQ(sink_.Messages.back().Text,
            "Please click on the painted area on the track to play from there.");
  const size_t before = sink_.Messages.size();
  window.PlayTrackFromCell(1, 2);
  EXPECT_EQ(sink_.Messages.size(), before);
  EXPECT_TRUE(CurSong.Tracks[1].TrackWaveReady);
  EXPECT_EQ(CurSong.Tracks[1].FirstCell, 3);
}

TEST_F(GridPlayTest, TickAfterTheEndShowsDone) {
  MainFrm& window = OpenMainWindow();
  PlayKind = 1;
  PlayTrackNo = -1;
  window.PlayPosImg[0]->show();
  playback::PlayState = playback::kPlayStopped;
  window.PlayPosTimer.start();
  window.PlayPosTimer_Tick();
  EXPECT_FALSE(window.PlayPosTimer.isActive());
  EXPECT_EQ(PlayTrackNo, 0);
  EXPECT_EQ(window.SoundStatusLbl->text(), "Done");
  EXPECT_FALSE(window.PlayPosImg[0]->isVisible());
  EXPECT_FALSE(window.PlayPosImg[1]->isVisible());
}

}  // namespace
