// Waveform pictures painted into an image through the QPainter canvas, checked at known pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "composer/engine/wave_colors.h"
#include "composer/engine/wave_picture.h"
#include "platform/ui/painter_canvas.h"

using namespace platform::ui;
using namespace platform;
using namespace songloom;

namespace {

// A wave of 20 samples per channel; an empty right list makes it mono.
WaveType Wave20(Sample left, Sample right = 0, bool stereo = false) {
  WaveType wave;
  wave.Channels = stereo ? 2 : 1;
  wave.Length = 20;
  wave.Left.Redim(20);
  wave.Right.Redim(stereo ? 20 : 0);
  for (int i = 1; i <= 20; ++i) {
    wave.Left[i] = left;
    if (stereo) wave.Right[i] = right;
  }
  return wave;
}

// Draws the wave whole into a 201 x 100 image: samples 1..20 stand at x = 0, 10, ..., 190, the
// centre line is row 50 and a sample of 16384 reaches 24.75 units above and below it.
QImage Draw(const WaveType& wave, WaveViewType view = {}) {
  QImage image(201, 100, QImage::Format_RGB32);
  image.fill(Qt::black);
  PainterCanvas canvas(image);
  Wave_DrawPicture(canvas, wave, view);
  return image;
}

QRgb Rgb(BgrColor color) {
  return ToQColor(color).rgb();
}

TEST(WavePictureCanvas, ColoursKeepRedInTheLowestByte) {
  EXPECT_EQ(Rgb(0x00D6BEBF), qRgb(0xBF, 0xBE, 0xD6));
}

TEST(WavePictureCanvas, MonoBarsStandOnTheCentreLine) {
  const QImage image = Draw(Wave20(16384));
  EXPECT_EQ(image.pixel(100, 5), Rgb(NormalBackColor));   // above the bars
  EXPECT_EQ(image.pixel(105, 50), Rgb(CenterLineColor));  // between two bars
  for (int x : {0, 10, 100, 190}) {
    for (int y : {30, 50, 70}) EXPECT_EQ(image.pixel(x, y), Rgb(WaveFormNormalColorL)) << x << y;
    EXPECT_EQ(image.pixel(x, 20), Rgb(NormalBackColor)) << x;
    EXPECT_EQ(image.pixel(x, 80), Rgb(NormalBackColor)) << x;
  }
  EXPECT_EQ(image.pixel(195, 40), Rgb(NormalBackColor));  // no sample after the last
}

TEST(WavePictureCanvas, SelectionBoxLiesBehindTheBars) {
  const QImage image = Draw(Wave20(8000), {.SelStart = 4, .SelEnd = 8});
  // Samples 4..8 stand at x = 30..70.
  EXPECT_EQ(image.pixel(35, 10), Rgb(SelectBackColor));
  EXPECT_EQ(image.pixel(65, 95), Rgb(SelectBackColor));
  EXPECT_EQ(image.pixel(25, 10), Rgb(NormalBackColor));
  EXPECT_EQ(image.pixel(75, 10), Rgb(NormalBackColor));
  EXPECT_EQ(image.pixel(50, 45), Rgb(WaveFormNormalColorL));
  EXPECT_EQ(image.pixel(45, 50), Rgb(CenterLineColor));
}

TEST(WavePictureCanvas, CursorIsADashedLine) {
  const QImage image = Draw(Wave20(0), {.SelStart = 6, .SelEnd = 6});
  int cursor = 0, gaps = 0;
  for (int y = 3; y < 97; ++y) {
    if (y == 50) continue;
    image.pixel(50, y) == Rgb(SelectBackColor) ? ++cursor : ++gaps;
  }
  EXPECT_GT(cursor, 20);
  EXPECT_GT(gaps, 5);
  EXPECT_EQ(image.pixel(50, 0), Rgb(NormalBackColor));
}

TEST(WavePictureCanvas, StereoShowsTheShorterBarInsideTheTaller) {
  struct Case {
    Sample left, right;
    BgrColor inner, outer;
  };
  const Case cases[] = {
      {.left = 8000, .right = -16384, .inner = WaveFormNormalColorL, .outer = WaveFormNormalColorR},
      {.left = -16384, .right = 8000, .inner = WaveFormNormalColorR, .outer = WaveFormNormalColorL},
  };
  for (const Case& c : cases) {
    const QImage image = Draw(Wave20(c.left, c.right, true));
    // The short bar reaches about 12 units, the tall one about 24.75.
    for (int y : {45, 55}) EXPECT_EQ(image.pixel(60, y), Rgb(c.inner)) << c.left;
    for (int y : {30, 70}) EXPECT_EQ(image.pixel(60, y), Rgb(c.outer)) << c.left;
    EXPECT_EQ(image.pixel(60, 20), Rgb(NormalBackColor)) << c.left;
  }
}

}  // namespace
