// The play-position rows' pixels, and the zoom steps.
#include <gtest/gtest.h>

#include "composer/arrangement/row_painter.h"
#include "composer/arrangement/sprites.h"
#include "composer/arrangement/zoom_level.h"

using namespace songloom;

namespace {

// Paints track rows into small images and compares single pixels, then checks the steps of the
// zoom. Track builds a song track from a list of blocks and Paint draws it on a known background,
// so a pixel is background, black outline or a shade that BlockShade gives for the side and the
// depth in the block. No window is needed.
constexpr QRgb kBack = 0xFFBFBED6;  // (191, 190, 214)

// Blocks go in from element 1, as the painter expects; element 0 keeps its defaults.
TrackType Track(int32_t cycle, std::initializer_list<PlayPosType> blocks) {
  TrackType track;
  track.LengthTicks = cycle;
  track.PlayPosCount = static_cast<int32_t>(blocks.size());
  track.PlayPos.Redim(track.PlayPosCount);
  int32_t p = 1;
  for (const PlayPosType& block : blocks) track.PlayPos[p++] = block;
  return track;
}

QImage Paint(const TrackType& track, RowView view, int width = 100, RowIcon icon = {}) {
  // The view's colour has blue in the high byte and red in the low one, so 0xD6BEBF is the same
  // (191, 190, 214) as kBack.
  view.BackColor = 0xD6BEBF;
  QImage row(width, view.Folded ? 28 : 90, QImage::Format_RGB32);
  PaintTrackRow(row, track, view, icon);
  return row;
}

}  // namespace

TEST(PlayPositionRows, BackgroundAndFirstShadingLineBySide) {
  const struct {
    int32_t Side;
    QRgb Shade;
  } cases[] = {{.Side = -100, .Shade = qRgb(255, 231, 231)},
               {.Side = 0, .Shade = qRgb(231, 231, 255)},
               {.Side = 100, .Shade = qRgb(231, 255, 231)}};
  for (const auto& c : cases) {
    // The block covers x 10 to 40, so x 5 is background and x 15 lies inside, clear of both edges.
    const QImage row = Paint(Track(30, {{.PosTicks = 10, .Side = c.Side}}), {});
    EXPECT_EQ(row.pixel(5, 40), kBack);
    EXPECT_EQ(row.pixel(15, 3), c.Shade) << c.Side;
    // The outline runs from row 2 to row 83, so rows that add up to 85, such as 5 and 80, are
    // mirror images.
    EXPECT_EQ(row.pixel(15, 80), row.pixel(15, 5)) << "symmetric shading";
    EXPECT_EQ(row.pixel(15, 42), qRgb(0, 0, 0)) << "middle line";
    EXPECT_EQ(row.pixel(15, 2), qRgb(0, 0, 0));
    EXPECT_EQ(row.pixel(15, 83), qRgb(0, 0, 0));
    EXPECT_EQ(row.pixel(15, 84), kBack);
  }
}

TEST(PlayPositionRows, FoldedBlocksSpanRowsTwoToTwentyOne) {
  const QImage row = Paint(Track(30, {{.PosTicks = 0}}), {.Folded = true});
  EXPECT_EQ(row.pixel(10, 1), kBack);
  EXPECT_EQ(row.pixel(10, 2), qRgb(0, 0, 0));
  EXPECT_EQ(row.pixel(10, 12), qRgb(0, 0, 0)) << "middle line";
  EXPECT_EQ(row.pixel(10, 21), qRgb(0, 0, 0));
  EXPECT_EQ(row.pixel(10, 22), kBack);
}

TEST(PlayPositionRows, ShortCycleIsTwentyPixelsWide) {
  // The shading spans the block's width; the right edge stands just after it, on x2.
  const QImage row = Paint(Track(5, {{.PosTicks = 0}}), {.PixelsPerTick = 1});
  // 5 ticks at zoom 1 would be 5 pixels, so the minimum of 20 applies. Row 10 lies 8 below the
  // block's top at row 2, and 40.5 is half the height from 2 to 83.
  EXPECT_EQ(row.pixel(19, 10), BlockShade(0, 8, 40.5));
  EXPECT_EQ(row.pixel(20, 10), qRgb(0, 0, 0)) << "right edge";
  EXPECT_EQ(row.pixel(21, 10), kBack);
  // At zoom 25 one tick is wider than the minimum, so the width of 25 can only come from the cycle
  // being counted as 1 tick.
  const QImage zero = Paint(Track(0, {{.PosTicks = 0}}), {.PixelsPerTick = 25});
  EXPECT_EQ(zero.pixel(24, 10), BlockShade(0, 8, 40.5)) << "a 0-tick cycle is one tick long";
  EXPECT_EQ(zero.pixel(25, 10), qRgb(0, 0, 0));
  EXPECT_EQ(zero.pixel(26, 10), kBack);
}

TEST(PlayPositionRows, BlocksEndToEndShareOneEdge) {
  const QImage row = Paint(Track(20, {{.PosTicks = 0}, {.PosTicks = 20}, {.PosTicks = 40}}), {});
  // Each right edge falls on the column where the next block starts, so there is one black line
  // there and not two; 60 is the last block's own edge.
  for (const int edge : {0, 20, 40, 60}) EXPECT_EQ(row.pixel(edge, 10), qRgb(0, 0, 0)) << edge;
  for (const int inside : {1, 19, 21, 39, 41, 59}) {
    EXPECT_EQ(row.pixel(inside, 10), BlockShade(0, 8, 40.5)) << inside;
  }
}

TEST(PlayPositionRows, BlocksOutOfViewSkippedAndCutAtTheLeft) {
  // 100 px at zoom 1 from tick 10: the last shown tick is 110.
  const QImage row =
      Paint(Track(30, {{.PosTicks = 110}, {.PosTicks = 0}, {.PosTicks = 109}}), {.FirstTick = 10});
  // The block from tick 0 would start at x -10, so its shading begins right at the border.
  EXPECT_NE(row.pixel(0, 10), qRgb(0, 0, 0)) << "the cut block has no left edge in view";
  EXPECT_NE(row.pixel(0, 10), kBack);
  EXPECT_EQ(row.pixel(20, 10), qRgb(0, 0, 0)) << "its right edge at tick 30";
  EXPECT_EQ(row.pixel(99, 10), qRgb(0, 0, 0)) << "the block at 109 starts at x 99";
  // Tick 100 would start at x 100, one past the last column, so the whole row must stay
  // background.
  const QImage last = Paint(Track(30, {{.PosTicks = 100}}), {});
  for (int x = 0; x < 100; ++x) ASSERT_EQ(last.pixel(x, 10), kBack) << x;
}

TEST(PlayPositionRows, LaterBlocksLieOnTopAndBlackSpritePixelsAreClear) {
  QImage sprite(4, 4, QImage::Format_RGB32);
  sprite.fill(Qt::black);
  sprite.setPixel(0, 0, qRgb(255, 255, 255));
  // The mask is made from the sprite itself and marks its black pixels as see-through.
  const RowIcon icon{.Sprite = sprite, .Mask = Sprite_MakeMask(sprite)};
  const QImage row = Paint(
      Track(30, {{.PosTicks = 0, .Side = -100}, {.PosTicks = 10, .Side = 100}}), {}, 100, icon);
  // The icon starts 3 pixels in and 3 down from the block's corner at (10, 2), so its first pixel
  // lands on (13, 5).
  EXPECT_EQ(row.pixel(13, 5), qRgb(255, 255, 255)) << "the icon's white pixel";
  EXPECT_EQ(row.pixel(14, 6), BlockShade(100, 4, 40.5)) << "black is transparent";
  // Column 12 belongs to both blocks and lies outside the icon, so the shade tells which was
  // painted last.
  EXPECT_EQ(row.pixel(12, 30), BlockShade(100, 28, 40.5)) << "the later block on top";
}

TEST(ZoomLevel, StepsInAndOut) {
  std::vector<int32_t> in{1};
  while (in.back() != 25) in.push_back(ZoomLevel_Next(in.back(), kZoomIn));
  EXPECT_EQ(in, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 23, 25}));
  std::vector<int32_t> out{25};
  while (out.back() != 1) out.push_back(ZoomLevel_Next(out.back(), kZoomOut));
  // The way out has its own steps above 9: from 25 it goes to 22, where the way in passes 20 and
  // 23. Zooming in and then out need not return to the same level.
  EXPECT_EQ(out, (std::vector<int32_t>{25, 22, 19, 17, 15, 13, 11, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  // At either end the zoom stays where it is, and a direction that is neither in nor out leaves it
  // unchanged.
  EXPECT_EQ(ZoomLevel_Next(25, kZoomIn), 25);
  EXPECT_EQ(ZoomLevel_Next(1, kZoomOut), 1);
  EXPECT_EQ(ZoomLevel_Next(7, 2), 7);
}
