// Sprites and their masks.
#include "composer/arrangement/sprites.h"

#include <algorithm>

namespace songloom {

// Makes black act as transparent in two raster steps. The mask is black under the sprite's
// coloured pixels, so AND clears the picture there and OR puts the colour in. Where the sprite is
// black the mask is white, and the picture passes through both steps unchanged.
QImage Sprite_MakeMask(const QImage& sprite) {
  const QImage source = sprite.convertToFormat(QImage::Format_RGB32);
  QImage mask(source.size(), QImage::Format_RGB32);
  mask.fill(Qt::white);
  for (int x = 0; x < source.width(); ++x) {
    for (int y = 0; y < source.height(); ++y) {
      if ((source.pixel(x, y) & 0xFFFFFF) != 0) mask.setPixel(x, y, 0xFF000000);
    }
  }
  return mask;
}

void Sprite_Put(QImage& picture, QPoint at, const QImage& sprite, const QImage& mask) {
  // Both pictures are 32-bit; the AND and the OR work on the colour bits, opaque always.
  const int x0 = std::max(0, at.x());
  // The limits are the area common to picture, sprite and mask, because the raw line pointers
  // below have no bounds check of their own.
  const int x1 = std::min(picture.width(), at.x() + std::min(sprite.width(), mask.width()));
  const int y0 = std::max(0, at.y());
  const int y1 = std::min(picture.height(), at.y() + std::min(sprite.height(), mask.height()));
  for (int y = y0; y < y1; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const auto* s = reinterpret_cast<const QRgb*>(sprite.constScanLine(y - at.y()));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y - at.y()));
    for (int x = x0; x < x1; ++x) {
      line[x] = ((line[x] & m[x - at.x()]) | s[x - at.x()]) | 0xFF000000;
    }
  }
}

}  // namespace songloom
