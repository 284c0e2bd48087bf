// The collection window's preview: zoom, the play pointer, dragging the waveform and test play.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "composer/collection/wav_src_frm.h"
#include "composer/collection/wave_display.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/shell/picture_button.h"
#include "playback/loop_setting.h"
#include "playback/play_state.h"
#include "tests/composer/collection/collection_test_env.h"
#include "tests/sound_services/sound_device/disk_audio.h"
#include "wave_core/wave_file.h"

using namespace songloom;
using namespace platform;
using namespace playback;

namespace {

// Drives the wave preview of a real WavSrcFrm with sox-made files, hand-built mouse events and
// direct calls, then reads the window's public fields back. ShowFile lays the window out to an
// exact display width and loads a file; View then fixes the visible range, so the expected pixel
// positions can be worked out by hand. The tests that need real play call StartSound before the
// refresh, because RefreshCollections selects the current file and selecting it starts the play.
// PlayState, PlayKind, PlayPosition and LoopPlayOn are globals shared with the window, so a value
// left over from one step changes what the next one shows.
class WavSrcFrmPreview : public CollectionTest {
 protected:
  // The window showing group 1, whose only file has the given length, on a display of the
  // given width.
  void ShowFile(WavSrcFrm& window, const std::string& length, int display_width, int rate = 11025) {
    MakeWave("w.wav", length, rate);
    SetGroups({{"G", {"w.wav"}}});
    Collection.CurrentGroup = 1;
    // The button column on the right keeps its own width, so adding it to the wanted width leaves
    // exactly display_width for the wave. The assertion below leaves this helper if the layout
    // disagrees, since the pixel figures in the tests depend on that width.
    window.resize(display_width + window.RightBtnFramePic->width(), 600);
    window.Layout_Apply();
    ASSERT_EQ(window.WavDisplayPic->width(), display_width);
    window.State().SelectedGroup = 1;
    window.RefreshCollections();
  }

  // Sets the view and draws it.
  static void View(WavSrcFrm& window, int32_t start, int32_t width) {
    window.WaveView.WholeWave = false;
    window.WaveView.StartPos = start;
    window.WaveView.Width = width;
    window.Preview_Show();
  }

  static void Mouse(QWidget* widget, QEvent::Type type, int x) {
    const QPointF at(x, 10);
    // Qt takes first the button that caused the event, then the buttons held after it. A move is
    // caused by none while the left one is held; a release is caused by the left one and leaves
    // none held.
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(widget, &event);
  }
};

TEST_F(WavSrcFrmPreview, ZoomButtonsChangeTheViewThatTheDrawingLimits) {
  struct Case {
    const char* length;
    int32_t start;  // 0: the view as the window left it
    std::vector<int16_t> clicks;
    std::vector<std::pair<int32_t, int32_t>> want;  // start and width after each click
  };
  // The expected ranges show the limits. Twelve samples narrow to 10 and stay there on the second
  // click. Button 4 widens 500 samples to 600, one for each of the display's 600 pixels, but a
  // wave of 300 samples stops it at 300. Button 5 shows the whole wave, which also takes the start
  // from 201 back to 1.
  const Case cases[] = {
      {.length = "12s", .clicks = {0, 0}, .want = {{1, 10}, {1, 10}}},
      {.length = "10000s", .start = 101, .clicks = {4}, .want = {{101, 600}}},
      {.length = "300s", .clicks = {4}, .want = {{1, 300}}},
      {.length = "1000s",
       .start = 201,
       .clicks = {5, 0, 1},
       .want = {{1, 1000}, {1, 600}, {1, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    WavSrcFrm window;
    ShowFile(window, c.length, 600);
    if (c.start != 0) View(window, c.start, 500);
    // The clicks run on one window, so each starts from the range the previous one left: {5, 0, 1}
    // goes from 1000 samples to 600 and back to 1000.
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      window.ViewBtnPic_Click(c.clicks[i]);
      EXPECT_EQ(window.WaveView.StartPos, c.want[i].first) << i;
      EXPECT_EQ(window.WaveView.Width, c.want[i].second) << i;
    }
  }
}

TEST_F(WavSrcFrmPreview, ThePointerFollowsOnlyThePreviewsPlay) {
  WavSrcFrm window;
  ShowFile(window, "2400s", 601);
  View(window, 1, 1200);
  // The 601 pixels span 600 steps, and 600 / 1200 samples gives 0.5 pixels a sample. The cases
  // below are worked out with this figure.
  ASSERT_DOUBLE_EQ(window.WaveView.XScale, 0.5);
  // Positions count from 1, so x is (position - 1) * XScale: 201 gives 100, and 6 gives 2.5, which
  // becomes 2. Position 1 would give 0 and 1203 would give 601, one past the last pixel; both put
  // the pointer at -2, left of the display, as do a note's play and a stopped state. A paused
  // preview keeps its pointer.
  const struct {
    int32_t state;
    int32_t kind;
    int32_t position;
    int want_x;
  } cases[] = {{.state = kPlayPlaying, .kind = PlayKind_Preview, .position = 201, .want_x = 100},
               {.state = kPlayLooping, .kind = PlayKind_Preview, .position = 6, .want_x = 2},
               {.state = kPlayPlaying, .kind = PlayKind_Preview, .position = 1, .want_x = -2},
               {.state = kPlayPaused, .kind = PlayKind_Preview, .position = 1201, .want_x = 600},
               {.state = kPlayPlaying, .kind = PlayKind_Preview, .position = 1203, .want_x = -2},
               {.state = kPlayPlaying, .kind = PlayKind_Note, .position = 201, .want_x = -2},
               {.state = kPlayStopped, .kind = PlayKind_Preview, .position = 201, .want_x = -2}};
  for (const auto& c : cases) {
    PlayState = c.state;
    PlayKind = c.kind;
    PlayPosition = c.position;
    window.UpdatePlayPointer();
    EXPECT_EQ(window.PlayPointerShp->x(), c.want_x) << c.position;
    EXPECT_EQ(window.PlayPointerShp->height(), window.WavDisplayPic->height());
  }
  // The fixture's constructor resets PlayState but not PlayKind, so the kind must be put back here
  // or a later test in the same process would start with it.
  PlayState = kPlayStopped;
  PlayKind = PlayKind_None;
}

TEST_F(WavSrcFrmPreview, DraggingMovesTheCopyAndTheViewAtTheRelease) {
  WavSrcFrm window;
  ShowFile(window, "2400s", 601);
  View(window, 1, 1200);
  QWidget* display = window.WavDisplayPic;

  // To the right at the start: the copy stays, the view stays at 1.
  Mouse(display, QEvent::MouseButtonPress, 300);
  EXPECT_TRUE(window.Panning);
  EXPECT_TRUE(window.WavDisplayImg->isVisibleTo(&window));
  // Taken after the press, so it holds the display as it looks while a drag is under way. The
  // second drag must show the same picture until its release, which draws the wave again.
  const QImage cleared = window.WavDisplayPic->Image().copy();
  Mouse(display, QEvent::MouseMove, 350);
  EXPECT_EQ(window.WavDisplayImg->x(), 0);
  Mouse(display, QEvent::MouseButtonRelease, 350);
  EXPECT_EQ(window.WaveView.StartPos, 1);
  EXPECT_FALSE(window.WavDisplayImg->isVisibleTo(&window));

  // 100 pixels to the left at half a pixel a sample: 200 samples on.
  Mouse(display, QEvent::MouseButtonPress, 300);
  Mouse(display, QEvent::MouseMove, 200);
  EXPECT_EQ(window.WavDisplayImg->x(), -100);
  EXPECT_EQ(window.WavDisplayPic->Image(), cleared);
  Mouse(display, QEvent::MouseButtonRelease, 200);
  EXPECT_EQ(window.WaveView.StartPos, 201);
  EXPECT_NE(window.WavDisplayPic->Image(), cleared);

  // Past the end: the view ends at the wave's end.
  Mouse(display, QEvent::MouseButtonPress, 300);
  // No move comes before this release, so the release alone must settle the view. From 201, 900
  // pixels to the left would be 1800 samples on, to 2001; with 1200 samples shown that passes the
  // end, so the start stops at 1200, where 1200 + 1200 is the length of 2400.
  Mouse(display, QEvent::MouseButtonRelease, -600);
  EXPECT_EQ(window.WaveView.StartPos + window.WaveView.Width, window.WaveView.WaveLength);
  EXPECT_FALSE(window.Panning);
}

TEST_F(WavSrcFrmPreview, AnEmptyDisplayIsNotDragged) {
  // No wave is made under this name, so the display has nothing to drag and a press must leave
  // both the flag and the copy alone.
  SetGroups({{"G", {"gone.wav"}}});
  Collection.CurrentGroup = 1;
  WavSrcFrm window;
  window.State().SelectedGroup = 1;
  window.RefreshCollections();
  Mouse(window.WavDisplayPic, QEvent::MouseButtonPress, 30);
  EXPECT_FALSE(window.Panning);
  EXPECT_FALSE(window.WavDisplayImg->isVisibleTo(&window));
}

TEST_F(WavSrcFrmPreview, SelectingAFilePlaysIt) {
  StartSound();
  const std::string path = MakeWave("s.wav", "0.2", 44100, 16, 2);
  MakeWave("t.wav", "0.1", 44100, 16, 2);
  SetGroups({{"G", {"t.wav", "s.wav", "gone.wav"}}});
  Collection.CurrentGroup = 1;
  Collection.Groups[1].CurItem = 2;
  WavSrcFrm window;
  window.State().SelectedGroup = 1;
  window.RefreshCollections();
  EXPECT_EQ(PlayKind, PlayKind_Preview);
  // 0.2 seconds at 44100 Hz are 8820 samples. The first file, with 0.1 seconds, would give 4410,
  // so the length shows that the current item 2 was the one loaded.
  EXPECT_EQ(PreviewWave.Length, 8820);
  const WaveType file = Wave_ReadFile(path, 0);
  std::vector<StereoFrame> start;
  // A run of 100 frames from inside the file is looked for anywhere in the output, so whatever was
  // written before it does not matter.
  for (int i = 1001; i <= 1100; ++i) start.push_back({file.Left[i], file.Right[i]});
  const auto heard_it = [&start] {
    const std::vector<StereoFrame> heard = HeardSoFar();
    return std::search(heard.begin(), heard.end(), start.begin(), start.end()) != heard.end();
  };
  // The output grows while the event loop runs, so the check reads it afresh on each try, for up
  // to 10 seconds.
  QTRY_VERIFY_WITH_TIMEOUT(heard_it(), 10000);
  EXPECT_TRUE(sink.Messages.empty());

  // A missing current file: an empty preview, nothing more played, nothing said.
  window.PlayBtnPic_Click(2);
  EXPECT_EQ(PlayState, kPlayStopped);
  QTreeWidget* list = window.WavListView;
  // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
  // list itself. The tree counts rows from 0 and the collection counts items from 1: row 2 is item
  // 3.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->topLevelItem(2)).center());
  EXPECT_EQ(Collection.Groups[1].CurItem, 3);
  EXPECT_EQ(PreviewWave.Length, 0);
  EXPECT_TRUE(sink.Messages.empty());
}

TEST_F(WavSrcFrmPreview, PlayButtonsPlayStopAndLoop) {
  StartSound();
  // The fixture does not reset this global, so the test sets its own starting value for the loop
  // buttons.
  LoopPlayOn = false;
  MakeWave("w.wav", "2");
  SetGroups({{"G", {"w.wav"}}});
  Collection.CurrentGroup = 1;
  WavSrcFrm window;
  window.State().SelectedGroup = 1;
  window.RefreshCollections();
  // The refresh has already begun to play the file, so without this stop the click on button 0
  // below would prove nothing.
  window.PlayBtnPic_Click(2);
  EXPECT_EQ(PlayState, kPlayStopped);
  QTest::mouseClick(window.PlayBtnPic[0], Qt::LeftButton);
  EXPECT_EQ(PlayState, kPlayPlaying);
  QTest::mouseClick(window.PlayBtnPic[2], Qt::LeftButton);
  EXPECT_EQ(PlayState, kPlayStopped);

  // isVisible is true only when the window itself is shown, which the checks on the swapped loop
  // buttons need. Buttons 3 and 5 share one place, and the one that fits LoopPlayOn is on view.
  window.show();
  QTest::mouseClick(window.PlayBtnPic[3], Qt::LeftButton);
  EXPECT_TRUE(LoopPlayOn);
  EXPECT_TRUE(window.PlayBtnPic[5]->isVisible());
  EXPECT_FALSE(window.PlayBtnPic[3]->isVisible());
  EXPECT_EQ(window.PlayBtnPic[5]->geometry(), window.PlayBtnPic[3]->geometry());
  QTest::mouseClick(window.PlayBtnPic[5], Qt::LeftButton);
  EXPECT_FALSE(LoopPlayOn);
  EXPECT_TRUE(window.PlayBtnPic[3]->isVisible());
  EXPECT_TRUE(sink.Messages.empty());
}

}  // namespace
