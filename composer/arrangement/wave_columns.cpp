// Drawing a waveform picture's bars.
#include "composer/arrangement/wave_columns.h"

#include <algorithm>
#include <cstdlib>

namespace songloom {

namespace {

// Turns the two channels' values into vertical bars about a centre line, reading a column past the
// end of a list as 0, so lists of different lengths can be drawn together.
int32_t Magnitude(const platform::NumberedArray<int16_t>& values, int32_t x) {
  return x <= values.Upper() ? std::abs(static_cast<int32_t>(values[x])) : 0;
}

void Bar(QImage& picture, int32_t x, int32_t y0, int32_t half, QRgb colour) {
  if (half == 0) return;
  // Bars are cut to the picture: y0 = 42 with a half-height of 50 starts at 0, not -8.
  const int32_t top = std::max(y0 - half, 0);
  const int32_t bottom = std::min(y0 + half, picture.height() - 1);
  // Writes whole QRgb values, so the picture must have 32 bits per pixel.
  for (int32_t y = top; y <= bottom; ++y) reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = colour;
}

}  // namespace

void DrawWaveColumns(QImage& Picture, int32_t Width, int32_t y0,
                     const platform::NumberedArray<int16_t>& Left,
                     const platform::NumberedArray<int16_t>& Right, QRgb LeftColour,
                     QRgb RightColour) {
  const int32_t last = std::min(Width, Picture.width() - 1);
  for (int32_t x = 1; x <= last; ++x) {
    const int32_t a = Magnitude(Left, x);
    const int32_t b = Magnitude(Right, x);
    if (a <= b) {
      Bar(Picture, x, y0, b, RightColour);
      Bar(Picture, x, y0, a, LeftColour);
    } else {
      Bar(Picture, x, y0, a, LeftColour);
      Bar(Picture, x, y0, b, RightColour);
    }
  }
}

}  // namespace songloom
