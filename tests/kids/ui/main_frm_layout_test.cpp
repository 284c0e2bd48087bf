// The main window's place from its settings and the layout of its parts: plain arithmetic.
#include "kids/ui/main_frm_layout.h"

#include <gtest/gtest.h>

using namespace totloom;

namespace {

// Checks the arithmetic of the main window's layout and start position with plain numbers, without
// opening a window. The first test works in pixels and compares the parts at the design size and
// at the smallest layout. The second feeds settings strings to PlaceMainWindow and compares the
// placement in twips, 15 to a pixel.
TEST(MainFrmLayoutTest, DesignSizeAndTheLeastSize) {
  // The parts adjoin: the track frame starts at 151 and is 681 wide, which puts the vertical
  // scroll bar at 832, and 192 + 313 puts the horizontal one at 505.
  const MainLayout layout = LayOutMainWindow(860, 584);
  EXPECT_EQ(layout.ControlFramePic.top(), 74);
  EXPECT_EQ(layout.TrackTitlePic.top(), 192);
  EXPECT_EQ(layout.TrackFramePic.left(), 151);
  EXPECT_EQ(layout.TrackFramePic.size(), QSize(681, 313));
  EXPECT_EQ(layout.TrackVScroll.left(), 832);
  EXPECT_EQ(layout.TrackHScroll.top(), 505);
  EXPECT_EQ(layout.StatusFramePic.left(), 139);
  EXPECT_EQ(layout.StatusFramePic.width(), 670);
  EXPECT_EQ(layout.StatusFramePic.top(), 535);
  EXPECT_EQ(layout.Corner4Pic.left(), 811);
  EXPECT_EQ(layout.LineImg.width(), 844);
  // A smaller window keeps the layout of 400 x 300 and shows only part of it.
  const MainLayout small = LayOutMainWindow(300, 200);
  // Going from 860 x 584 to 400 x 300 takes 460 off the width and 284 off the height, so the track
  // frame shrinks from 681 x 313 to 221 x 29.
  const MainLayout least = LayOutMainWindow(400, 300);
  EXPECT_EQ(small.TrackFramePic, least.TrackFramePic);
  EXPECT_EQ(small.StatusFramePic, least.StatusFramePic);
  EXPECT_EQ(small.Corner4Pic, least.Corner4Pic);
  EXPECT_EQ(least.TrackFramePic.size(), QSize(221, 29));
}

TEST(MainFrmLayoutTest, PlaceFromTheSettings) {
  struct Case {
    const char* size;
    const char* position;
    const char* state;
    WindowPlacement expected;
  };
  // Sizes are held between 8000 x 3000 and the screen, and a position of -1,-1 centres the window:
  // (19200 - 8000) / 2 = 5600. Other positions stop at four fifths of the screen, so 30000 becomes
  // 15360 and 20000 becomes 11520, while negative ones become 0. Text that is no number gives the
  // least size or position 0. Only state 2 maximises, with or without a leading blank.
  const Case cases[] = {
      // First start: the whole screen, centred, maximised.
      {.size = "-1,-1",
       .position = "-1,-1",
       .state = "2",
       .expected = {.Width = 19200, .Height = 14400, .Left = 0, .Top = 0, .Maximised = true}},
      {.size = "100,100",
       .position = "-1,-1",
       .state = "0",
       .expected = {.Width = 8000, .Height = 3000, .Left = 5600, .Top = 5700, .Maximised = false}},
      {.size = "99999,1",
       .position = "0,0",
       .state = "0",
       .expected = {.Width = 19200, .Height = 3000, .Left = 0, .Top = 0, .Maximised = false}},
      {.size = "9000,6000",
       .position = "30000,-7",
       .state = "1",
       .expected = {.Width = 9000, .Height = 6000, .Left = 15360, .Top = 0, .Maximised = false}},
      {.size = "9000,6000",
       .position = "abc",
       .state = "abc",
       .expected = {.Width = 9000, .Height = 6000, .Left = 0, .Top = 0, .Maximised = false}},
      {.size = "abc",
       .position = "100,20000",
       .state = " 2",
       .expected = {.Width = 8000, .Height = 3000, .Left = 100, .Top = 11520, .Maximised = true}},
  };
  for (const Case& c : cases) {
    // Puts the row's three strings into any failure message, since all rows share the same checks.
    SCOPED_TRACE(std::string(c.size) + " " + c.position + " " + c.state);
    // The screen is the 1280 x 960 of the window tests in twips: 1280 * 15 = 19200 and 960 * 15 =
    // 14400.
    const WindowPlacement place = PlaceMainWindow(c.size, c.position, c.state, 19200, 14400);
    EXPECT_EQ(place.Width, c.expected.Width);
    EXPECT_EQ(place.Height, c.expected.Height);
    EXPECT_EQ(place.Left, c.expected.Left);
    EXPECT_EQ(place.Top, c.expected.Top);
    EXPECT_EQ(place.Maximised, c.expected.Maximised);
  }
}

}  // namespace
