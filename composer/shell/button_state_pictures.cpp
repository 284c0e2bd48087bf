// Lighter and darker copies of a button picture.
#include "composer/shell/button_state_pictures.h"

#include <algorithm>
#include <cmath>

namespace songloom {

namespace {

// Rounds to the nearest whole number and caps it at 255: blue 220 x 1.25 is 275 and becomes 255.
// There is no lower bound because channels and factors are never negative.
int Scaled(int channel, double factor) {
  return std::min(255, static_cast<int>(std::nearbyint(channel * factor)));
}

}  // namespace

ButtonStatePictures MakeStatePictures(const QImage& normal) {
  // One fixed 32-bit format lets setPixel below take a colour, where an indexed picture would take
  // a palette index. A null picture has size 0 x 0, so neither loop runs.
  const QImage source = normal.convertToFormat(QImage::Format_RGB32);
  ButtonStatePictures pictures{.Hover = QImage(source.size(), QImage::Format_RGB32),
                               .Pressed = QImage(source.size(), QImage::Format_RGB32)};
  for (int x = 0; x < source.width(); ++x) {
    for (int y = 0; y < source.height(); ++y) {
      const QRgb c = source.pixel(x, y);
      const int r = qRed(c);
      const int g = qGreen(c);
      const int b = qBlue(c);
      pictures.Hover.setPixel(x, y, qRgb(Scaled(r, 1.15), Scaled(g, 1.15), Scaled(b, 1.25)));
      pictures.Pressed.setPixel(x, y, qRgb(Scaled(r, 0.8), Scaled(g, 0.85), Scaled(b, 0.8)));
    }
  }
  return pictures;
}

}  // namespace songloom
