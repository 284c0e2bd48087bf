// The track grid: its pictures at known pixels, its scroll ranges, the raised tune picture, the
// time scale, the hit test and painting with the mouse.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "kids/engine/song_model.h"
#include "kids/ui/grid_geometry.h"
#include "kids/ui/raised_tune_picture.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

using TrackGridTest = KidsUiTest;

const QRgb kBlack = qRgb(0, 0, 0);

// The left pixel of a cell with LeftCellNo 1 plus one, and the middle of a track's band.
int CellX(int32_t cell) {
  return 3 * (cell - 1) + 1;
}
int RowY(int32_t track) {
  return 20 + 46 * (track - 1) + 20;
}

void Paint(int32_t track, int32_t from, int32_t to) {
  for (int32_t c = from; c <= to; ++c) CurSong.Tracks[track].Cells[c] = kCellPainted;
}

void Steps(KidsTrackType& track, int32_t count) {
  track.Tune.StepCount = count;
  track.Tune.Steps.Redim(count);
}

TEST(RaisedTunePictureTest, EdgesLightAndDark) {
  KidsTuneType tune;
  tune.Picture.Present = true;
  tune.Picture.Pixels.Write().fill(5 | 150 << 8 | 200 << 16);
  const QImage raised = MakeRaisedTunePicture(tune);
  EXPECT_EQ(raised.pixel(0, 0), qRgb(245, 251, 253));
  EXPECT_EQ(raised.pixel(31, 0), qRgb(204, 216, 220));
  EXPECT_EQ(raised.pixel(1, 1), qRgb(165, 217, 235));
  EXPECT_EQ(raised.pixel(30, 30), qRgb(2, 73, 98));
  EXPECT_EQ(raised.pixel(31, 31), qRgb(1, 24, 32));
  EXPECT_EQ(raised.pixel(16, 16), qRgb(5, 150, 200));
  // No picture: a white square with the edge.
  const QImage white = MakeRaisedTunePicture(KidsTuneType{});
  EXPECT_EQ(white.pixel(16, 16), qRgb(255, 255, 255));
  EXPECT_EQ(white.pixel(31, 31), qRgb(41, 41, 41));  // darkened twice
}

TEST(GridGeometryTest, TimeLabelsAndCycles) {
  const std::vector<TimeLabel> labels = TimeLabels(320, 640, 1, 681);
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0].Seconds, 0);
  EXPECT_EQ(labels[0].X, 0);
  EXPECT_EQ(labels[1].Seconds, 5);
  EXPECT_EQ(labels[1].X, 80);
  EXPECT_EQ(labels[2].X, 160);
  EXPECT_EQ(labels.back().Seconds, 40);  // 680: the last within 681 pixels
  EXPECT_TRUE(TimeLabels(0, 640, 1, 681).empty());
  EXPECT_TRUE(TimeLabels(-5, 640, 1, 681).empty());
  // Scrolled: labels left of -5 fall away.
  EXPECT_EQ(TimeLabels(320, 640, 28, 681).front().Seconds, 5);  // x -1

  KidsTrackType audio;
  audio.Kind = kAudioTrack;
  audio.Audio.SampleRate = 44100;
  audio.Audio.Length = 3 * 44100;
  EXPECT_EQ(CycleLength(audio, 320, 640), 16);
  EXPECT_EQ(CycleLength(audio, 160, 640), 8);
  EXPECT_EQ(CycleLength(audio, 0, 640), 1);
  audio.Audio.SampleRate = 0;
  EXPECT_EQ(CycleLength(audio, 320, 640), 1);
  audio.Audio.SampleRate = 1;
  audio.Audio.Length = 2000000000;
  EXPECT_EQ(CycleLength(audio, 640, 640), 641);
  KidsTrackType music;
  Steps(music, 12);
  EXPECT_EQ(CycleLength(music, 320, 640), 12);
}

TEST_F(TrackGridTest, RunsTheirLinesAndTextures) {
  MainFrm& window = OpenMainWindow(860, 584);
  Steps(CurSong.Tracks[1], 16);
  Steps(CurSong.Tracks[2], 16);
  Paint(1, 1, 32);
  Paint(2, 1, 20);
  window.DrawTracksAll();
  const PictureBox& grid = *window.TrackPic;
  const int top1 = 20;
  for (int y = top1 + 7; y <= top1 + 39; ++y) EXPECT_EQ(grid.Point(0, y), kBlack) << y;
  // Ticks at cell 17, top and bottom only; the closing line at the last pixel of cell 32.
  EXPECT_EQ(grid.Point(48, top1 + 7), kBlack);
  EXPECT_EQ(grid.Point(48, top1 + 10), kBlack);
  EXPECT_NE(grid.Point(48, top1 + 11), kBlack);
  EXPECT_NE(grid.Point(48, top1 + 20), kBlack);
  EXPECT_EQ(grid.Point(48, top1 + 35), kBlack);
  EXPECT_EQ(grid.Point(95, top1 + 20), kBlack);
  EXPECT_NE(grid.Point(96, top1 + 20), kBlack);
  // Track 1's texture is picture 2, from the run's first cell.
  const QImage& texture2 = pictures_.Picture("TrackDrawnPic2");
  EXPECT_EQ(grid.Point(10, top1 + 20), texture2.pixel(10, 13));
  // Cells 1 to 20: the tick at cell 17 but no closing line.
  const int top2 = 66;
  EXPECT_EQ(grid.Point(48, top2 + 7), kBlack);
  EXPECT_NE(grid.Point(59, top2 + 20), kBlack);
  EXPECT_EQ(grid.Point(59, top2 + 7), kBlack);  // the outline
  EXPECT_NE(grid.Point(60, top2 + 7), kBlack);
  // The top strip marks painted cells by bar.
  EXPECT_EQ(grid.Point(1, 2), pictures_.Picture("TrackDrawnTopPic1").pixel(1, 2));
  EXPECT_EQ(grid.Point(25, 2), pictures_.Picture("TrackDrawnTopPic0").pixel(1, 2));
  Grab(window, "grid_painted");

  // Scrolled to cell 5: the texture as from cell 1, no first line, the tick at cell 17.
  window.TrackHScroll->setValue(5);
  EXPECT_EQ(window.LeftCellNo, 5);
  EXPECT_EQ(grid.Point(0, top1 + 20), texture2.pixel(12, 13));
  EXPECT_NE(grid.Point(0, top1 + 20), kBlack);
  EXPECT_EQ(grid.Point(36, top1 + 7), kBlack);
  Grab(window, "grid_scrolled");
}

TEST_F(TrackGridTest, TexturesByTrackNumber) {
  MainFrm& window = OpenMainWindow(860, 900);
  CurSong.TrackCount = 10;
  CurSong.Tracks.RedimPreserve(10);
  for (int32_t t = 3; t <= 10; ++t) InitTrack(t);
  for (int32_t t : {1, 9, 10}) {
    Steps(CurSong.Tracks[t], 16);
    Paint(t, 1, 40);
  }
  window.DrawTracksAll();
  const struct {
    int32_t track;
    int texture;
  } cases[] = {{1, 2}, {9, 10}, {10, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(window.TrackPic->Point(20, RowY(c.track)),
              pictures_.Picture("TrackDrawnPic" + QString::number(c.texture)).pixel(20, 13))
        << c.track;
  }
}

TEST_F(TrackGridTest, UnpaintedSongAndScrollRanges) {
  MainFrm& window = OpenMainWindow(860, 584);
  const PictureBox& grid = *window.TrackPic;
  // Lane, bar strip from bar 1 white, then silver.
  EXPECT_EQ(grid.Point(10, 66 - 2), qRgb(255, 255, 255));
  EXPECT_EQ(grid.Point(30, 66 - 2), qRgb(192, 192, 192));
  EXPECT_EQ(grid.Point(10, 66 + 3), pictures_.Picture("TrackBlankPic0").pixel(10, 1));
  // The top strip holds labels only: no mark colour anywhere in it.
  const QRgb mark = pictures_.Picture("TrackDrawnTopPic1").pixel(1, 1);
  for (int x = 0; x < 681; x += 3) EXPECT_NE(grid.Point(x, 1), mark) << x;
  // Two tracks: nothing to scroll.
  EXPECT_FALSE(window.TrackVScroll->isEnabled());
  EXPECT_EQ(window.TrackVScroll->maximum(), 1);
  EXPECT_EQ(window.TrackHScroll->maximum(), 640 - 227 + 10);
  EXPECT_EQ(window.TrackAddBtn->y(), 2 * 46 + 30);
  EXPECT_EQ(window.TrackAddRecBtn->y(), 2 * 46 + 78);
  Grab(window, "grid_empty");

  // Twelve tracks in a grid of 313 pixels: F = 6 - 3, the rows scroll to the add buttons.
  CurSong.TrackCount = 12;
  CurSong.Tracks.RedimPreserve(12);
  for (int32_t t = 3; t <= 12; ++t) InitTrack(t);
  window.DrawTracksAll();
  EXPECT_TRUE(window.TrackVScroll->isEnabled());
  EXPECT_EQ(window.TrackVScroll->maximum(), 9);
  window.TrackVScroll->setValue(9);
  EXPECT_EQ(window.TopTrackNo, 9);
  EXPECT_EQ(window.TrackAddBtn->y(), 4 * 46 + 30);
  // Fewer tracks lower the maximum, which moves the bar and redraws from it.
  CurSong.TrackCount = 4;
  window.DrawTracksAll();
  EXPECT_EQ(window.TrackVScroll->maximum(), 1);
  EXPECT_EQ(window.TopTrackNo, 1);
}

TEST_F(TrackGridTest, HitTest) {
  MainFrm& window = OpenMainWindow(860, 584);
  struct Case {
    double x, y;
    bool hit;
    int32_t track, cell;
  };
  const Case cases[] = {
      {.x = 0, .y = 30, .hit = true, .track = 1, .cell = 1},
      {.x = 1, .y = 30, .hit = true, .track = 1, .cell = 1},
      {.x = 2, .y = 30, .hit = true, .track = 1, .cell = 2},
      {.x = 4, .y = 30, .hit = true, .track = 1, .cell = 2},
      {.x = 5, .y = 70, .hit = true, .track = 2, .cell = 3},
      {.x = 10, .y = 17, .hit = true, .track = -1, .cell = 4},
      {.x = 10, .y = 18, .hit = false, .track = 0, .cell = 4},
      {.x = 10, .y = 19, .hit = false, .track = 0, .cell = 4},
      {.x = 10, .y = 120, .hit = false, .track = 3, .cell = 4},
      {.x = 700, .y = 30, .hit = false, .track = 1, .cell = 234},
  };
  for (const Case& c : cases) {
    int32_t track = 0;
    int32_t cell = 0;
    EXPECT_EQ(window.GridHitTest(c.x, c.y, track, cell), c.hit) << c.x << "," << c.y;
    if (c.track != 0) EXPECT_EQ(track, c.track) << c.x << "," << c.y;
    EXPECT_EQ(cell, c.cell) << c.x << "," << c.y;
  }
}

TEST_F(TrackGridTest, BrushDragsEraserAndMarker) {
  MainFrm& window = OpenMainWindow(600 + 179, 584);  // 200 cells shown
  QWidget* grid = window.TrackPic;
  const KidsTrackType& track = CurSong.Tracks[1];
  // The right button does nothing.
  SendMouse(grid, QEvent::MouseButtonPress, QPoint(CellX(10), RowY(1)), Qt::RightButton,
            Qt::RightButton);
  EXPECT_EQ(track.Cells[10], kCellNever);
  EXPECT_FALSE(window.Painting);

  SendMouse(grid, QEvent::MouseButtonPress, QPoint(CellX(10), RowY(1)), Qt::LeftButton,
            Qt::LeftButton);
  EXPECT_TRUE(window.Painting);
  EXPECT_TRUE(KidsSongChanged);
  EXPECT_TRUE(window.TrackTitlePlayTimer.isActive());
  SendMouse(grid, QEvent::MouseMove, QPoint(CellX(20), RowY(2)), Qt::NoButton, Qt::LeftButton);
  SendMouse(grid, QEvent::MouseMove, QPoint(CellX(15), RowY(1)), Qt::NoButton, Qt::LeftButton);
  SendMouse(grid, QEvent::MouseButtonRelease, QPoint(CellX(15), RowY(1)), Qt::LeftButton,
            Qt::NoButton);
  EXPECT_FALSE(window.Painting);
  for (int32_t c = 1; c <= 25; ++c) {
    EXPECT_EQ(track.Cells[c], c >= 10 && c <= 20 ? kCellPainted : kCellNever) << c;
  }
  for (int32_t c = 1; c <= 640; ++c) EXPECT_EQ(CurSong.Tracks[2].Cells[c], kCellNever);

  // A press on a painted cell changes nothing; its drag paints and marks the song changed.
  KidsSongChanged = false;
  CurSong.SongWaveReady = true;
  SendMouse(grid, QEvent::MouseButtonPress, QPoint(CellX(20), RowY(1)), Qt::LeftButton,
            Qt::LeftButton);
  EXPECT_FALSE(KidsSongChanged);
  EXPECT_TRUE(CurSong.SongWaveReady);
  // Past the right edge: cells up to the pointer's cell, the marker hidden, the label empty.
  SendMouse(grid, QEvent::MouseMove, QPoint(CellX(230), RowY(1)), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(KidsSongChanged);
  EXPECT_FALSE(CurSong.SongWaveReady);
  EXPECT_EQ(track.Cells[230], kCellPainted);
  EXPECT_EQ(track.Cells[231], kCellNever);
  EXPECT_FALSE(window.TrackLocatShp->isVisible());
  EXPECT_EQ(window.TrackMouPosLbl->text(), "");
  SendMouse(grid, QEvent::MouseButtonRelease, QPoint(CellX(230), RowY(1)), Qt::LeftButton,
            Qt::NoButton);
  Grab(window, "grid_brushed");

  // The eraser writes 2.
  QTest::mouseClick(window.EraserBtn, Qt::LeftButton);
  SendMouse(grid, QEvent::MouseButtonPress, QPoint(CellX(12), RowY(1)), Qt::LeftButton,
            Qt::LeftButton);
  SendMouse(grid, QEvent::MouseButtonRelease, QPoint(CellX(12), RowY(1)), Qt::LeftButton,
            Qt::NoButton);
  EXPECT_EQ(track.Cells[12], kCellErased);

  // The marker: bar colour on a bar's first cell, pale yellow elsewhere; the cell's number.
  SendMouse(grid, QEvent::MouseMove, QPoint(CellX(9), RowY(2)), Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(window.TrackLocatShp->isVisible());
  EXPECT_EQ(window.TrackLocatShp->palette().color(QPalette::Window), QColor(128, 128, 255));
  EXPECT_EQ(window.TrackLocatShp->geometry(), QRect(24, 66 + 7, 3, 32));
  EXPECT_EQ(window.TrackMouPosLbl->text(), " 9");
  SendMouse(grid, QEvent::MouseMove, QPoint(CellX(10), RowY(2)), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.TrackLocatShp->palette().color(QPalette::Window), QColor(255, 255, 192));
  EXPECT_EQ(window.StatusLbl->text(),
            "Music tracks, use the paint brush and eraser to draw here. Or use play tool to play");
}

}  // namespace
