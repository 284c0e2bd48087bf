// The main window's place and layout arithmetic.
#include "kids/ui/main_frm_layout.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text.h"

namespace totloom {

using namespace platform;

namespace {

// Design sizes of the fixed parts, in pixels.
constexpr int kBannerHeight = 72;
constexpr int kStripHeight = 116;
constexpr int kTitleColumnWidth = 151;
constexpr int kScrollBarThickness = 28;
constexpr int kStatusHeight = 49;
constexpr int kCorner3Width = 137;
constexpr int kCorner4Width = 49;
constexpr int kLeastWidth = 400;
constexpr int kLeastHeight = 300;

// The two numbers of a "first,second" setting; a missing second part counts as empty.
void SplitPair(const std::string& text, double& first, double& second) {
  // Without a comma, find gives npos and substr takes the whole text: "800" gives 800 and 0,
  // "800,600" gives 800 and 600.
  const size_t comma = text.find(',');
  first = Val(text.substr(0, comma));
  second = comma == std::string::npos ? 0 : Val(text.substr(comma + 1));
}

// A size of -1 stands for the whole screen. The screen limit comes last and so wins over the least
// size: with a least of 8000, a size of 5000 becomes 8000 on a screen of 15360, but 6000 on a
// screen of 6000.
double LimitSize(double size, double least, double screen) {
  if (size == -1) size = screen;
  if (size < least) size = least;
  if (size > screen) size = screen;
  return size;
}

// A place of -1 centres the window, so it must be tested before negative places are raised to 0.
// On a screen of 15360 a size of 8000 centres at 3680, and a place of 20000 comes back to 12288; a
// place of 15000 stays, since only the near edge is checked.
double LimitPlace(double place, double size, double screen) {
  if (place == -1) place = (screen - size) / 2;
  if (place < 0) place = 0;
  if (place > screen) place = 0.8 * screen;
  return place;
}

}  // namespace

WindowPlacement PlaceMainWindow(const std::string& size, const std::string& position,
                                const std::string& window_state, int32_t screen_width,
                                int32_t screen_height) {
  double width = 0;
  double height = 0;
  SplitPair(size, width, height);
  // The sizes are limited before the places because centring uses them; a size no larger than the
  // screen never centres to a negative place.
  width = LimitSize(width, 8000, screen_width);
  height = LimitSize(height, 3000, screen_height);
  double left = 0;
  double top = 0;
  SplitPair(position, left, top);
  left = LimitPlace(left, width, screen_width);
  top = LimitPlace(top, height, screen_height);
  return {.Width = CLng(width),
          .Height = CLng(height),
          .Left = CLng(left),
          .Top = CLng(top),
          .Maximised = CLng(Val(window_state)) == 2};
}

MainLayout LayOutMainWindow(double inner_width, double inner_height) {
  // At the least size of 400 x 300 the track area still comes out as 221 x 29, so no rectangle
  // below gets a negative side.
  const int w = std::max(CLng(inner_width), kLeastWidth);
  const int h = std::max(CLng(inner_height), kLeastHeight);
  MainLayout layout;
  layout.MainTitlePic = QRect(0, 0, w, kBannerHeight);
  const int strip_top = kBannerHeight + 2;
  layout.ControlFramePic = QRect(0, strip_top, w, kStripHeight);
  layout.LineImg = QRect(8, 46, w - 16, 3);
  // The parts stack downwards with gaps of 2 pixels. For 1000 x 700 the strip starts at 74 and the
  // tracks at 192; the track area is 821 x 429, its horizontal scroll bar runs from 621 to 649,
  // and the status row starts at 651.
  const int tracks_top = strip_top + kStripHeight + 2;
  const int grid_left = kTitleColumnWidth;
  const int grid_width = w - (grid_left + kScrollBarThickness);
  const int status_height = kStatusHeight;
  const int track_height = h - tracks_top - (kScrollBarThickness + status_height + 2);
  layout.TrackTitlePic = QRect(0, tracks_top, kTitleColumnWidth, track_height);
  layout.TrackFramePic = QRect(grid_left, tracks_top, grid_width, track_height);
  layout.TrackVScroll =
      QRect(grid_left + grid_width, tracks_top, kScrollBarThickness, track_height);
  layout.TrackHScroll =
      QRect(grid_left, tracks_top + track_height, grid_width, kScrollBarThickness);
  const int status_top = h - status_height;
  const int status_left = kCorner3Width + 2;
  layout.Corner3Pic = QRect(0, status_top, kCorner3Width, status_height);
  // The 2 pixel gaps on both sides come off the width: for a width of 1000 the strip starts at
  // 139, is 810 wide and ends at 949, with the right corner at 951.
  layout.StatusFramePic =
      QRect(status_left, status_top, w - status_left - (kCorner4Width + 2), status_height);
  layout.Corner4Pic = QRect(w - kCorner4Width, status_top, kCorner4Width, status_height);
  return layout;
}

}  // namespace totloom
