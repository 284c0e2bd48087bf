// Waveform pictures drawn on a recording canvas: range, scales, selection, bars and channels.
#include "composer/engine/wave_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "composer/engine/output_format.h"
#include "composer/engine/wave_colors.h"
#include "tests/common/recording_canvas.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"

using namespace wavecore;
using namespace songloom;

namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

// A mono wave whose sample i is i, so a bar tells which sample it stands for.
WaveType NumberedWave(int n) {
  std::vector<Sample> samples;
  // Starts at 1 so that no sample is 0, which would give a bar without height.
  for (int i = 1; i <= n; ++i) samples.push_back(static_cast<Sample>(i));
  return MakeWave(samples);
}

// The samples that the bars of a numbered wave stand for, from their half-heights.
std::vector<int> DrawnSamples(const RecordingCanvas& canvas, const WaveViewType& view) {
  std::vector<int> out;
  for (const CanvasCall& bar : canvas.LinesIn(WaveFormNormalColorL)) {
    // A bar reaches sample x YScale above and below the middle, so half its height divided by the
    // scale gives the sample back. Rounding removes the error of the float coordinates.
    out.push_back(static_cast<int>(std::lround((bar.y2 - bar.y1) / 2 / view.YScale)));
  }
  return out;
}

// The last value is included when the step lands on it.
std::vector<int> Range(int first, int last, int step = 1) {
  std::vector<int> out;
  for (int i = first; i <= last; i += step) out.push_back(i);
  return out;
}

TEST(WavePicture, RangeIsCorrectedToTheWave) {
  struct Case {
    const char* what;
    int length;
    WaveViewType in;
    // Width is the distance from the first to the last sample shown, not their number: start 3 and
    // width 10 show samples 3 to 13, eleven bars.
    int start, width;
  };
  const Case cases[] = {
      {.what = "width 0 shows a short wave whole", .length = 5, .in = {}, .start = 1, .width = 5},
      {.what = "narrow width raised to 10",
       .length = 20,
       .in = {.StartPos = 3, .Width = 8},
       .start = 3,
       .width = 10},
      {.what = "narrow width of a short wave",
       .length = 7,
       .in = {.Width = 3},
       .start = 1,
       .width = 7},
      {.what = "range past the end moves back",
       .length = 20,
       .in = {.StartPos = 15, .Width = 10},
       .start = 10,
       .width = 10},
      {.what = "whole wave",
       .length = 20,
       .in = {.StartPos = 4, .Width = 12, .WholeWave = true},
       .start = 1,
       .width = 20},
      {.what = "too wide",
       .length = 20,
       .in = {.StartPos = 7, .Width = 30},
       .start = 1,
       .width = 20},
      {.what = "start before the wave",
       .length = 20,
       .in = {.StartPos = -4, .Width = 12},
       .start = 1,
       .width = 12},
  };
  // The canvas is 1000 units across from first to last position, at least 50 for each sample here,
  // so no sample is skipped and the bars list the whole range. For the range past the end, 15 + 10
  // exceeds 20, so the start moves back to 20 - 10 = 10 and the width is kept.
  for (const Case& c : cases) {
    RecordingCanvas canvas(1001, 101);
    // A copy, because drawing writes the corrected range back into the view.
    WaveViewType view = c.in;
    Wave_DrawPicture(canvas, NumberedWave(c.length), view);
    EXPECT_EQ(view.StartPos, c.start) << c.what;
    EXPECT_EQ(view.Width, c.width) << c.what;
    EXPECT_EQ(view.WaveLength, c.length) << c.what;
    // When the width equals the wave's length, start + width is one past the last sample, so the
    // expected range stops at the length.
    EXPECT_EQ(DrawnSamples(canvas, view), Range(c.start, std::min(c.start + c.width, c.length)))
        << c.what;
  }
}

// XScale is (canvas width - 1) / Width. With 100 / 1000 = 0.1 ten samples share one unit, so every
// tenth is drawn, from 1 to 1001. With 1000 / 100 = 10 each sample has its own bar, ten units from
// the next, and the 100 samples end at 990.
TEST(WavePicture, SampleStepFollowsTheHorizontalScale) {
  {
    RecordingCanvas canvas(101, 50);
    WaveViewType view{.StartPos = 1, .Width = 1000};
    Wave_DrawPicture(canvas, NumberedWave(2000), view);
    EXPECT_DOUBLE_EQ(view.XScale, 0.1);
    EXPECT_EQ(DrawnSamples(canvas, view), Range(1, 1001, 10));
  }
  {
    RecordingCanvas canvas(1001, 50);
    WaveViewType view{.StartPos = 1, .Width = 100};
    Wave_DrawPicture(canvas, NumberedWave(100), view);
    EXPECT_DOUBLE_EQ(view.XScale, 10);
    const auto bars = canvas.LinesIn(WaveFormNormalColorL);
    ASSERT_EQ(bars.size(), 100u);
    for (size_t k = 0; k < bars.size(); ++k) EXPECT_FLOAT_EQ(bars[k].x1, 10.0f * k);
  }
}

// YScale spreads the full range of the sample size over the height less 1. For 16 bits half a bar
// is 32767 x 100 / 65536 = 49.998, so it runs from about 0.5 to 100.5 around 50.5. For 8 bits 127
// x 100 / 256 = 49.6 gives about 0.9 to 100.1. The bars come within one unit of the edges without
// passing them.
TEST(WavePicture, FullScaleBarsNearlyReachTheEdges) {
  struct Case {
    int bits;
    Sample sample;
    double y_scale;
  };
  const Case cases[] = {
      {.bits = 16, .sample = 32767, .y_scale = 100.0 / 65536},
      {.bits = 8, .sample = 127, .y_scale = 100.0 / 256},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas(1001, 101);
    WaveViewType view;
    Wave_DrawPicture(canvas, MakeWave(std::vector<Sample>(20, c.sample), {}, c.bits), view);
    EXPECT_DOUBLE_EQ(view.MidY, 50.5);
    EXPECT_DOUBLE_EQ(view.YScale, c.y_scale);
    const CanvasCall bar = canvas.LinesIn(WaveFormNormalColorL).at(0);
    const float half = float(c.sample * c.y_scale);
    EXPECT_THAT(bar.y1, FloatNear(50.5f - half, 1e-4)) << c.bits;
    EXPECT_THAT(bar.y2, FloatNear(50.5f + half, 1e-4)) << c.bits;
    EXPECT_LT(bar.y1, 1.0f);
    EXPECT_GT(bar.y2, 100.0f);
  }
}

TEST(WavePicture, BackgroundAndCentreLine) {
  RecordingCanvas canvas(201, 80);
  WaveViewType view;
  Wave_DrawPicture(canvas, NumberedWave(50), view);
  ASSERT_GE(canvas.calls.size(), 2u);
  // The order matters: clearing fills with the back colour, so the colour has to be set first.
  EXPECT_EQ(canvas.calls[0].kind, CanvasCall::SetBackColor);
  EXPECT_EQ(canvas.calls[0].color, NormalBackColor);
  EXPECT_EQ(canvas.calls[1].kind, CanvasCall::Clear);
  const auto centre = canvas.LinesIn(CenterLineColor);
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_FLOAT_EQ(centre[0].x1, 0);
  EXPECT_FLOAT_EQ(centre[0].x2, 201);
  EXPECT_FLOAT_EQ(centre[0].y1, 40);
  EXPECT_FLOAT_EQ(centre[0].y2, 40);
}

TEST(WavePicture, SelectionBoxCoversTheShownPartOfTheSelection) {
  struct Case {
    const char* what;
    int sel_start, sel_end;
    std::vector<float> box;  // x1, x2; empty: no box
  };
  // Samples 11..31 shown, 10 units apart.
  const Case cases[] = {
      {.what = "inside", .sel_start = 13, .sel_end = 15, .box = {20, 40}},
      {.what = "starts before", .sel_start = 2, .sel_end = 15, .box = {0, 40}},
      {.what = "ends after", .sel_start = 25, .sel_end = 35, .box = {140, 200}},
      {.what = "covers the view", .sel_start = 5, .sel_end = 38, .box = {0, 200}},
      {.what = "outside", .sel_start = 2, .sel_end = 8, .box = {}},
  };
  // A box edge is (sample - 11) x 10, so samples 13 and 15 give 20 and 40. Ends outside the view
  // are held to its edges: 35 becomes 31, which gives 200.
  for (const Case& c : cases) {
    RecordingCanvas canvas(201, 60);
    WaveViewType view{.StartPos = 11, .Width = 20, .SelStart = c.sel_start, .SelEnd = c.sel_end};
    Wave_DrawPicture(canvas, NumberedWave(40), view);
    const auto boxes = canvas.Of(CanvasCall::FillBox);
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].color, SelectBackColor);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. From -1 to 60 the box covers the full height of the canvas.
    EXPECT_THAT((std::vector<float>{boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2}),
                ElementsAre(c.box[0], -1, c.box[1], 60))
        << c.what;
  }
}

// A selection that ends past the wave is dropped as a whole, not shortened to 3..20. Both ends
// become 0 in the caller's view, and neither a box nor a cursor line is drawn.
TEST(WavePicture, SelectionBeyondTheWaveIsCleared) {
  RecordingCanvas canvas(201, 60);
  WaveViewType view{.SelStart = 3, .SelEnd = 25};
  Wave_DrawPicture(canvas, NumberedWave(20), view);
  EXPECT_EQ(view.SelStart, 0);
  EXPECT_EQ(view.SelEnd, 0);
  EXPECT_TRUE(canvas.Of(CanvasCall::FillBox).empty());
  EXPECT_TRUE(canvas.LinesIn(SelectBackColor).empty());
}

// A selection whose start and end are the same sample is a cursor. At 10 units a sample, sample 50
// stands at 49 x 10 = 490, and the line stays 2 units clear of the top and bottom.
TEST(WavePicture, CursorIsALineInTheCursorStyle) {
  RecordingCanvas canvas(1001, 60);
  WaveViewType view{.StartPos = 1, .Width = 100, .SelStart = 50, .SelEnd = 50};
  Wave_DrawPicture(canvas, NumberedWave(100), view);
  const auto cursor = canvas.LinesIn(SelectBackColor);
  ASSERT_EQ(cursor.size(), 1u);
  EXPECT_FLOAT_EQ(cursor[0].x1, float(49 * view.XScale));
  EXPECT_FLOAT_EQ(cursor[0].x2, cursor[0].x1);
  EXPECT_FLOAT_EQ(cursor[0].y1, 2);
  EXPECT_FLOAT_EQ(cursor[0].y2, 58);
  EXPECT_EQ(cursor[0].style, LineStyle::Cursor);
  const auto styles = canvas.Of(CanvasCall::SetLineStyle);
  // One change to the cursor style and one back. Without the second, the bars drawn after it would
  // take on the cursor's style.
  ASSERT_EQ(styles.size(), 2u);
  EXPECT_EQ(styles[1].style, LineStyle::Normal);
  for (const CanvasCall& bar : canvas.LinesIn(WaveFormNormalColorL)) {
    EXPECT_EQ(bar.style, LineStyle::Normal);
  }
}

// Both channels draw at the same x, so the bar drawn later covers the earlier one; with the taller
// first, the shorter stays visible. The two pictures swap the channels, which shows that the order
// follows the height and not the side. Size counts without its sign, as the -1000 shows.
TEST(WavePicture, StereoDrawsTheTallerBarFirst) {
  RecordingCanvas canvas(1001, 101);
  WaveViewType view;
  Wave_DrawPicture(canvas, MakeWave(std::vector<Sample>(10, -1000), std::vector<Sample>(10, 3000)),
                   view);
  Wave_DrawPicture(canvas, MakeWave(std::vector<Sample>(10, 3000), std::vector<Sample>(10, -1000)),
                   view);
  std::vector<BgrColor> first_bars;
  std::vector<float> heights;
  for (const CanvasCall& call : canvas.Of(CanvasCall::DrawLine)) {
    // Keeps the two bars of the first sample in each picture. The centre line also starts at x 0,
    // so it is left out by its colour.
    if (call.color == CenterLineColor || call.x1 != 0) continue;
    first_bars.push_back(call.color);
    heights.push_back(call.y2 - call.y1);
  }
  EXPECT_THAT(first_bars, ElementsAre(WaveFormNormalColorR, WaveFormNormalColorL,
                                      WaveFormNormalColorL, WaveFormNormalColorR));
  // A bar reaches equally far above and below the middle, hence the factor 2. The negative sample
  // gives a positive height as well.
  const float tall = float(2 * 3000 * view.YScale), short_bar = float(2 * 1000 * view.YScale);
  EXPECT_THAT(heights, ElementsAre(FloatNear(tall, 1e-3), FloatNear(short_bar, 1e-3),
                                   FloatNear(tall, 1e-3), FloatNear(short_bar, 1e-3)));
}

TEST(WavePicture, CompactedWaveIsDrawnWholeAndLeftAsItWas) {
  std::vector<Sample> samples(40, 0);
  samples[4] = 500;
  samples[30] = -700;
  WaveType plain = MakeWave(samples, samples);
  WaveType compacted = plain;
  Wave_Compact(compacted);
  // Taken after compacting and before drawing, to show that the picture is made without expanding
  // the caller's wave in place.
  const WaveType before = compacted;

  RecordingCanvas from_plain(401, 60), from_compacted(401, 60);
  WaveViewType view1, view2;
  Wave_DrawPicture(from_plain, plain, view1);
  Wave_DrawPicture(from_compacted, compacted, view2);
  EXPECT_EQ(compacted, before);
  // The counts must match before the loop, which uses one index for both lists.
  ASSERT_EQ(from_compacted.calls.size(), from_plain.calls.size());
  for (size_t k = 0; k < from_plain.calls.size(); ++k) {
    EXPECT_EQ(from_compacted.calls[k].y1, from_plain.calls[k].y1) << k;
    EXPECT_EQ(from_compacted.calls[k].y2, from_plain.calls[k].y2) << k;
  }
}

TEST(WavePicture, NothingToDrawLeavesAClearedPicture) {
  std::vector<Sample> sparse(30, 0);
  sparse[9] = 100;
  WaveType damaged = MakeWave(sparse);
  // Compacting creates the list of runs that the next line damages; a plain wave has none to
  // change.
  Wave_Compact(damaged);
  damaged.LeftSegs[1].SrcEnd = 99;  // a run past the wave's end
  WaveType three_channels = NumberedWave(30);
  three_channels.Channels = 3;
  struct Case {
    const char* what;
    WaveType wave;
    int canvas_width;
    int wave_length;
    size_t calls;
  };
  // Two calls are the back colour and the clearing, and a third is the centre line. A canvas one
  // unit wide leaves (1 - 1) / Width = 0 as the horizontal scale, so there is nothing to lay bars
  // out on.
  const Case cases[] = {
      {.what = "empty", .wave = Wave_NewEmpty(), .canvas_width = 100, .wave_length = 0, .calls = 2},
      {.what = "damaged runs", .wave = damaged, .canvas_width = 100, .wave_length = 30, .calls = 2},
      {.what = "one unit wide",
       .wave = NumberedWave(30),
       .canvas_width = 1,
       .wave_length = 30,
       .calls = 2},
      // Only the centre line.
      {.what = "three channels",
       .wave = three_channels,
       .canvas_width = 100,
       .wave_length = 30,
       .calls = 3},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas(c.canvas_width, 40);
    WaveViewType view{.StartPos = 0, .Width = 0};
    Wave_DrawPicture(canvas, c.wave, view);
    // The length is reported even when no bar is drawn, so the caller's view does not keep the
    // figure of an earlier wave.
    EXPECT_EQ(view.WaveLength, c.wave_length) << c.what;
    EXPECT_EQ(canvas.calls.size(), c.calls) << c.what;
    EXPECT_EQ(canvas.calls[1].kind, CanvasCall::Clear) << c.what;
  }
}

}  // namespace
