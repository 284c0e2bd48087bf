// Waveform drawing on a recording canvas, and the colours read from the settings.
#include "kids/engine/wave_drawing.h"

#include <gtest/gtest.h>

#include "kids/engine/settings.h"
#include "tests/common/recording_canvas.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/kids_test_env.h"

using namespace totloom;

namespace {

// Draws small generated waves on a canvas that records each call, so the tests can check lines,
// boxes and colours by number instead of by pixel. DrawWaveForm takes the view by reference and
// writes its corrections back, so a test fills in a request, draws, and then reads both the view
// and the recorded calls. In the waves made here sample n holds n - 1, starting again at 0 after
// 999, and a stereo wave has a constant -100 on the right, which makes each expected height easy
// to work out. The colours are globals that LoadWaveColours overwrites, and the drawing tests
// compare with those globals, not with fixed numbers.
WaveType Ramp(int32_t length, bool stereo = false) {
  std::vector<Sample> left(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) left[static_cast<size_t>(i)] = Sample(i % 1000);
  std::vector<Sample> right;
  if (stereo) right.assign(left.size(), -100);
  return MakeWave(left, right);
}

TEST(DrawWaveForm, ViewCorrections) {
  struct Case {
    const char* name;
    int32_t length;
    WaveViewType in;
    int32_t start, width;
  };
  // A view is at least 10 samples wide, even for a wave of 5. A start of 250 with width 100 would
  // run past sample 300, so the start moves back to 300 - 100 = 200 and the width is kept.
  const Case cases[] = {
      {.name = "short wave shown all",
       .length = 5,
       .in = {.WholeWave = true},
       .start = 1,
       .width = 10},
      {.name = "width 0 is all", .length = 300, .in = {.StartPos = 7}, .start = 1, .width = 300},
      {.name = "past the end moves back",
       .length = 300,
       .in = {.StartPos = 250, .Width = 100},
       .start = 200,
       .width = 100},
      {.name = "narrow view widened",
       .length = 300,
       .in = {.StartPos = 20, .Width = 3},
       .start = 20,
       .width = 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCanvas canvas(101, 50);
    WaveViewType view = c.in;
    DrawWaveForm(canvas, Ramp(c.length), view);
    EXPECT_EQ(view.StartPos, c.start);
    EXPECT_EQ(view.Width, c.width);
    EXPECT_EQ(view.WaveLength, c.length);
    // The scale spans the gaps between pixel columns: 101 columns leave 100 steps, so a view of 10
    // samples gives 10 per sample.
    EXPECT_DOUBLE_EQ(view.XScale, 100.0 / c.width);
    EXPECT_DOUBLE_EQ(view.MidY, 25);
  }
}

TEST(DrawWaveForm, ShortWaveFillsPartOfTheWidthAsOnePolylinePerChannel) {
  RecordingCanvas canvas(101, 51);
  WaveViewType view{.WholeWave = true};
  DrawWaveForm(canvas, Ramp(5, true), view);
  const auto left = canvas.LinesIn(WaveFormNormalColorL);
  const auto right = canvas.LinesIn(WaveFormNormalColorR);
  // One line is drawn for each existing sample, so the half of the view beyond sample 5 stays
  // without lines.
  ASSERT_EQ(left.size(), 5u);
  ASSERT_EQ(right.size(), 5u);
  EXPECT_EQ(left[0].x1, left[0].x2);  // the first line starts and ends at its own point
  EXPECT_FLOAT_EQ(left[4].x2, 40);    // sample 5 of a 10-sample view
  // Sample 5 holds 4. The 16-bit range of 65536 is spread over the height less one, 50, and y
  // grows downwards, so a positive value is subtracted from the middle, 25.5.
  EXPECT_FLOAT_EQ(left[4].y2, float(25.5 - 4 * 50 / 65536.0));
  EXPECT_FLOAT_EQ(left[3].x2, left[4].x1);
  EXPECT_FLOAT_EQ(right[2].y2, float(25.5 + 100 * 50 / 65536.0));
  // Left before right, after the centre line.
  const auto& calls = canvas.calls;
  EXPECT_EQ(calls[0].kind, CanvasCall::SetBackColor);
  EXPECT_EQ(calls[0].color, NormalBackColor);
  EXPECT_EQ(calls[2].color, CenterLineColor);
  EXPECT_EQ(calls[3].color, WaveFormNormalColorL);
  EXPECT_EQ(calls.back().color, WaveFormNormalColorR);
}

TEST(DrawWaveForm, EveryHundredthSampleOnAWidePicture) {
  RecordingCanvas canvas(1001, 20);
  WaveViewType view{.WholeWave = true};
  DrawWaveForm(canvas, Ramp(100000), view);
  EXPECT_DOUBLE_EQ(view.XScale, 0.01);
  // At 0.01 pixel per sample, drawing every sample would put 100 on one column; taking each
  // hundredth leaves 100000 / 100 = 1000 lines.
  EXPECT_EQ(canvas.LinesIn(WaveFormNormalColorL).size(), 1000u);
  RecordingCanvas zoomed(1001, 20);
  WaveViewType close{.StartPos = 1, .Width = 500};
  DrawWaveForm(zoomed, Ramp(100000), close);
  // One sample beyond the 500 in view is drawn too: sample 501 falls at 500 * 2 = 1000, the last
  // column, so the curve reaches the right edge.
  EXPECT_EQ(zoomed.LinesIn(WaveFormNormalColorL).size(), 501u);
}

TEST(DrawWaveForm, Marking) {
  {
    RecordingCanvas canvas(101, 40);
    // The view shows samples 11 to 30 and the marking extends beyond it on both sides, so the box
    // must be cut to the picture's width.
    WaveViewType view{.StartPos = 11, .Width = 20, .SelStart = 1, .SelEnd = 90};
    DrawWaveForm(canvas, Ramp(100), view);
    const auto boxes = canvas.Of(CanvasCall::FillBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0].x1, 0);
    EXPECT_FLOAT_EQ(boxes[0].x2, 100);
    EXPECT_FLOAT_EQ(boxes[0].y1, -1);
    EXPECT_FLOAT_EQ(boxes[0].y2, 40);
    EXPECT_EQ(boxes[0].color, SelectBackColor);
  }
  {
    RecordingCanvas canvas(101, 40);
    // Equal start and end mark a position, not a range: a cursor line is drawn in the marking
    // colour, two pixels short of the height at the bottom and starting at 2.
    WaveViewType view{.SelStart = 50, .SelEnd = 50};
    DrawWaveForm(canvas, Ramp(100), view);
    const auto cursor = canvas.LinesIn(SelectBackColor);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].style, LineStyle::Cursor);
    EXPECT_FLOAT_EQ(cursor[0].y1, 2);
    EXPECT_FLOAT_EQ(cursor[0].y2, 38);
  }
  {
    RecordingCanvas canvas(101, 40);
    // A marking that ends past sample 100 is dropped as a whole, with both ends set to 0, and is
    // not shortened to fit.
    WaveViewType view{.SelStart = 5, .SelEnd = 101};
    DrawWaveForm(canvas, Ramp(100), view);
    EXPECT_EQ(view.SelStart, 0);
    EXPECT_EQ(view.SelEnd, 0);
    EXPECT_TRUE(canvas.Of(CanvasCall::FillBox).empty());
  }
}

TEST(DrawWaveForm, EmptyWaveClearsOnly) {
  RecordingCanvas canvas(101, 40);
  WaveViewType view;
  DrawWaveForm(canvas, MakeWave({}), view);
  // The centre line is the third call when there are samples, so a count of two means that drawing
  // stopped before it.
  EXPECT_EQ(canvas.calls.size(), 2u);
}

TEST(LoadWaveColours, OutOfRangeValuesAndMissingKeys) {
  KidsTestFolder folder;
  LoadWaveColours();
  EXPECT_EQ(SelectBackColor, 25600u);
  EXPECT_EQ(WaveFormNormalColorL, 255u);
  EXPECT_EQ(LineCursorColor, 65535u);
  // One value below the colour range and one just above its top, &HFFFFFF. Either must give the
  // default, while the valid keys written beside it are still read.
  for (const char* value : {"-5", "&H1000000"}) {
    WriteSetting("Color", "SelectBackColor", value);
    WriteSetting("Color", "CenterLineColor", "&HFF");
    WriteSetting("Color", "NormalBackColor", "0");
    LoadWaveColours();
    EXPECT_EQ(SelectBackColor, 25600u) << value;
    EXPECT_EQ(CenterLineColor, 255u);
    EXPECT_EQ(NormalBackColor, 0u);
  }
  WriteIniFile("Color", "", "", SettingsPath());
  LoadWaveColours();
  // The loop left 0 in this global, so the check holds only if loading puts the default back
  // instead of keeping the previous colour.
  EXPECT_EQ(NormalBackColor, 0xA00000u);
}

}  // namespace
