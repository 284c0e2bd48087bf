// The zoom buttons' and the panning's arithmetic on a wave view.
#include "wave_core/wave_view.h"

#include <gtest/gtest.h>

using namespace wavecore;

namespace {

// Checks three calculations on a wave view: its width after a zoom, whether the snapshot can
// follow a drag, and its start after the release. Zooming in takes 0.6 of the width and zooming
// out divides by 0.6, so 1000 and 600 turn into each other. One to one takes the width passed in,
// and showing all keeps the width and sets the flag.
TEST(WaveViewZoom, EachZoomClearsTheWholeWaveFlagThenSetsTheWidth) {
  struct Case {
    WaveZoom Zoom;
    int32_t Width;
    int32_t ExpectWidth;
    bool ExpectWhole;
  };
  const Case cases[] = {
      {.Zoom = WaveZoom::In, .Width = 1000, .ExpectWidth = 600, .ExpectWhole = false},
      {.Zoom = WaveZoom::Out, .Width = 600, .ExpectWidth = 1000, .ExpectWhole = false},
      {.Zoom = WaveZoom::In, .Width = 25, .ExpectWidth = 15, .ExpectWhole = false},
      {.Zoom = WaveZoom::In, .Width = 5, .ExpectWidth = 3, .ExpectWhole = false},  // 3.0
      {.Zoom = WaveZoom::OneToOne, .Width = 1000, .ExpectWidth = 400, .ExpectWhole = false},
      {.Zoom = WaveZoom::All, .Width = 1000, .ExpectWidth = 1000, .ExpectWhole = true},
  };
  for (const Case& c : cases) {
    // The flag starts set, so a case that expects false shows the zoom clearing it.
    WaveViewType view{.Width = c.Width, .WholeWave = true};
    WaveView_Zoom(view, c.Zoom, 400);
    EXPECT_EQ(view.Width, c.ExpectWidth) << c.Width;
    EXPECT_EQ(view.WholeWave, c.ExpectWhole) << c.Width;
  }
}

TEST(WaveViewPan, TheSnapshotFollowsOnlyTowardsMoreWave) {
  // A negative drag needs wave after the view, and 800 + 200 = 1000 leaves none. A zero or
  // positive drag needs wave before it, and position 1 is the first.
  const WaveViewType middle{.StartPos = 100, .Width = 200, .WaveLength = 1000};
  EXPECT_TRUE(WaveView_PanFollows(middle, -5));
  EXPECT_TRUE(WaveView_PanFollows(middle, 5));
  const WaveViewType at_end{.StartPos = 800, .Width = 200, .WaveLength = 1000};
  EXPECT_FALSE(WaveView_PanFollows(at_end, -5));
  EXPECT_TRUE(WaveView_PanFollows(at_end, 0));
  const WaveViewType at_start{.StartPos = 1, .Width = 200, .WaveLength = 1000};
  EXPECT_TRUE(WaveView_PanFollows(at_start, -1));
  EXPECT_FALSE(WaveView_PanFollows(at_start, 0));
}

TEST(WaveViewPan, ReleaseMovesTheStartByTheDragInSamples) {
  WaveViewType view{.StartPos = 100, .Width = 200, .XScale = 0.5, .WaveLength = 1000};
  // The start moves by press minus release, divided by XScale, and each call goes on from the
  // start the previous one left.
  WaveView_PanEnd(view, 50, 40.0f);  // 10 units to the left: 20 samples later
  EXPECT_EQ(view.StartPos, 120);
  WaveView_PanEnd(view, 50, 50.0f);  // no movement
  EXPECT_EQ(view.StartPos, 120);
  WaveView_PanEnd(view, 50, 51.25f);  // 2.5 samples earlier: 117.5 rounds to even
  EXPECT_EQ(view.StartPos, 118);
}

}  // namespace
