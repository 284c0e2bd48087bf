// The play pointer and play time of a mixed play over the pictures of the real mixing server.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include "composer/arrangement/row_picture.h"
#include "composer/engine/play_dispatch.h"
#include "playback/play_state.h"
#include "tests/composer/arrangement/mixed_song_window.h"

using namespace songloom;

namespace {

class PlayPointer : public MixedSongWindowTest {
 protected:
  // These globals outlive the fixture; left playing, they would carry over into the next test.
  ~PlayPointer() override {
    playback::PlayState = playback::kPlayStopped;
    PlayKind = PlayKind_None;
  }
  // Fakes a play by setting the player's globals, with no sound device. The position is in
  // samples; a track range also needs PlayTrackNo, which the caller sets.
  void Playing(int32_t kind, int32_t position) {
    playback::PlayState = playback::kPlayPlaying;
    PlayKind = kind;
    playback::PlayPosition = position;
  }
  bool Hidden() const { return window->PlayPointerPic->x() == -2; }
};

}  // namespace

TEST_F(PlayPointer, OnTheColumnOfThePlayingSample) {
  TracksFrm& w = *window;
  ASSERT_TRUE(DrawAll());
  // Tick 300 is 300 x 0.01 s x 44100 = 132300 samples: column 300 at one pixel a tick, and 3
  // seconds on the label.
  Playing(PlayKind_SongRange, Play_TicksToSamples(300));
  w.UpdatePlayPointerHt();
  w.UpdatePlayPointer();
  Grab("pointer");
  EXPECT_EQ(w.PlayPointerPic->geometry(), QRect(w.AllWavPic->x() + 300, w.AllWavPic->y(), 1, 77))
      << "over the output waveform only";
  EXPECT_EQ(w.PlayingPosLbl->text(), "0:03.00");
  // Far beyond the view: the time still shows, the pointer hides.
  playback::PlayPosition = 3329550;
  // 3329550 / 44100 is 75.5 s, or tick 7550 in a song of 1000.
  w.UpdatePlayPointer();
  EXPECT_EQ(w.PlayingPosLbl->text(), "1:15.50");
  EXPECT_TRUE(Hidden());
  playback::PlayPosition = 3600 * 44100;
  w.UpdatePlayPointer();
  // Minutes run on past 59 without turning into hours.
  EXPECT_EQ(w.PlayingPosLbl->text(), "60:00.00");
  // Stopped: hidden and no time.
  playback::PlayState = playback::kPlayStopped;
  w.UpdatePlayPointer();
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(w.PlayingPosLbl->text(), "");
  Playing(PlayKind_Note, 1000);
  w.UpdatePlayPointer();
  EXPECT_TRUE(Hidden()) << "a wave prepared outside the mixing server";
  // PlayState still says playing here, so the label is cleared by this call itself.
  w.UpdatePlayPointerEnd();
  EXPECT_EQ(w.PlayingPosLbl->text(), "");
}

TEST_F(PlayPointer, ATracksRangeOnlyWhileItsRowIsInView) {
  TracksFrm& w = *window;
  // The rows start at y 154; 92 pixels more leave room for one row, so scrolling to track 2 takes
  // row 1 out of view.
  w.resize(800, 154 + 92 + 20);
  ASSERT_TRUE(DrawAll());
  Playing(PlayKind_TrackRange, Play_TicksToSamples(150));
  // Set before the height update, which places the pointer on this track's row.
  PlayTrackNo = 1;
  w.UpdatePlayPointerHt();
  w.UpdatePlayPointer();
  EXPECT_EQ(w.PlayPointerPic->geometry(), QRect(w.AllWavPic->x() + 150, 154, 1, 90));
  w.VScroll1->setValue(2);
  ASSERT_EQ(w.FirstVisibleTrack, 2);
  w.UpdatePlayPointer();
  EXPECT_TRUE(Hidden());
  // Unlike a song range beyond the view, a track scrolled away loses its time as well.
  EXPECT_EQ(w.PlayingPosLbl->text(), "");
  w.VScroll1->setValue(1);
  w.UpdatePlayPointer();
  EXPECT_EQ(w.PlayPointerPic->x(), w.AllWavPic->x() + 150);
}
