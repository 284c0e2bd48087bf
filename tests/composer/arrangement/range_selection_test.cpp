// Selecting the play range on the output waveform: clicks, drags, the song's end, the hint,
// and the mouse on the real picture.
#include <QApplication>
#include <QTest>

#include "composer/arrangement/range_selection.h"
#include "composer/arrangement/row_picture.h"
#include "composer/engine/local_mixer.h"
#include "tests/composer/arrangement/arrangement_test_env.h"

using namespace songloom;

namespace {

// Checks how a press and a release on the output waveform become the play range. The first tests
// give the release function a hand-made drag state and a range, which it changes in place; the
// last one uses real mouse events on the picture and reads the range from Song. Click counts and
// hint counts live in the drag state, so they last only as long as that state is passed on.
struct Selection {
  int32_t Start;
  int32_t End;
  bool operator==(const Selection&) const = default;
};

// Lets a failed comparison print the range as start..end.
std::ostream& operator<<(std::ostream& out, const Selection& s) {
  return out << s.Start << ".." << s.End;
}

// A press at down and a release at up (pixels, one tick a pixel from tick 0) of a button, on a
// song of 200-tick cycles ending at 1000.
Selection Release(Selection before, int32_t button, int32_t down, int32_t up,
                  RangeDragState* state = nullptr) {
  RangeDragState local;
  RangeDragState& drag = state ? *state : local;
  // Stands in for the press: the release reads where it began and with which button from the
  // state.
  drag.WaveDragging = true;
  drag.WaveDragStartX = down;
  drag.WaveDragButton = button;
  // The release writes into this function's own copy of the range, which is then returned, so the
  // caller's range stays as it was.
  RangeSelection_Release(drag, up, up, down, 200, 1000, before.Start, before.End);
  return before;
}

}  // namespace

TEST(RangeSelection, ClicksAndDrags) {
  // A left click sets the start and keeps the end if it lies later; otherwise the end goes one
  // cycle on, 500 to 700, or to the song's end, as for 901. A right click mirrors this: at 50 the
  // end is 50 and the start, 50 - 200, is held at 0. A drag puts the smaller tick first, whichever
  // way it went.
  const struct {
    const char* Name;
    Selection Before;
    int32_t Button, Down, Up;
    Selection After;
  } cases[] = {
      {"left click moves the start", {100, 300}, 1, 500, 500, {500, 700}},
      {"left click by the end", {100, 300}, 1, 900, 901, {901, 1000}},
      {"left click inside", {100, 300}, 1, 200, 200, {200, 300}},
      {"right click before the start", {100, 300}, 2, 50, 50, {0, 50}},
      {"right click after the end", {100, 300}, 2, 600, 600, {100, 600}},
      {"middle click", {100, 300}, 4, 600, 600, {100, 300}},
      {"drag left to right", {0, 0}, 1, 200, 400, {200, 400}},
      {"drag right to left", {0, 0}, 1, 400, 200, {200, 400}},
      {"drag beyond the end", {0, 0}, 1, 800, 1200, {800, 1000}},
      {"drag back past the end", {0, 0}, 1, 1200, 800, {800, 1200}},
      {"drag released left of the picture", {0, 0}, 1, 100, -60, {0, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Release(c.Before, c.Button, c.Down, c.Up), c.After) << c.Name;
  }
}

TEST(RangeSelection, TheHintOnTheFifthClickAtMostTwice) {
  // One state goes through all 20 clicks, since a fresh one each time would never reach the fifth.
  // Clicks 15 and 20 show nothing, because two hints have been given by then.
  RangeDragState drag;
  Selection s{0, 0};
  int hints = 0;
  for (int click = 1; click <= 20; ++click) {
    drag.WaveDragging = true;
    drag.WaveDragStartX = 10;
    drag.WaveDragButton = 1;
    const RangeRelease r = RangeSelection_Release(drag, 10, 10, 10, 200, 1000, s.Start, s.End);
    if (r.ShowHint) {
      ++hints;
      EXPECT_TRUE(click == 5 || click == 10) << click;
    }
  }
  EXPECT_EQ(hints, 2);
  EXPECT_EQ(drag.RangeHintCount, 2);
}

using RangeSelectionWindow = ArrangementTest;

TEST_F(RangeSelectionWindow, TheMouseOnTheOutputWaveform) {
  MakeSong(1, 50, {0}, 1000);
  // Five cycles of 200 ticks make the song's 1000.
  Song.TotalCycles = 5;
  TracksFrm& w = Open();
  QWidget* picture = w.AllWavPic;
  QTest::mouseMove(picture, QPoint(120, 30));
  EXPECT_EQ(w.MouseTick, 120);
  EXPECT_EQ(w.AllWavMouShp->x(), 120);
  EXPECT_EQ(mother.Panels["BeatTick"], "0:120, (120)");
  EXPECT_EQ(mother.Tip.substr(0, 16), "Output waveform ");
  // Set by hand to show that the release clears it, which marks the output picture as no longer up
  // to date.
  TotalPicDrawn = true;
  QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(300, 30));
  QTest::mouseMove(picture, QPoint(200, 30));
  EXPECT_TRUE(w.AllWavDragImg->isVisible());
  // Dragging left from 300 to 200 must still give a rectangle of positive width, so it starts at
  // the mouse and ends at the press.
  EXPECT_EQ(w.AllWavDragImg->geometry(), QRect(200, 0, 100, 77));
  QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(200, 30));
  EXPECT_FALSE(w.AllWavDragImg->isVisible());
  EXPECT_EQ(Song.SelStartTick, 200);
  EXPECT_EQ(Song.SelEndTick, 300);
  EXPECT_TRUE(SongChanged);
  EXPECT_FALSE(TotalPicDrawn);
  // Five clicks of one button bring the hint.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(400, 30));
  // The hint comes once for the five clicks, and the drag before them brought none.
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, kRangeHint);
}
