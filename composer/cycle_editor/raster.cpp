// Drawing on the editor's picture images, pixel for pixel.
#include "composer/cycle_editor/raster.h"

#include <algorithm>

namespace songloom {

namespace {

// The cast to 32-bit pixels holds only for an image in a 32-bit format, so callers must pass one.
// The non-const scanLine first detaches the image from any copy that shares its pixels, so writing
// here leaves such copies alone.
QRgb* Row(QImage& image, int32_t y) {
  return reinterpret_cast<QRgb*>(image.scanLine(y));
}

template <typename Combine>
void Blend(QImage& image, const QImage& picture, int32_t x, int32_t y, Combine combine) {
  // Only the picture is brought to 32 bits; the target is written in place and must already have
  // that format.
  const QImage source = picture.format() == QImage::Format_RGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_RGB32);
  // The bounds are clipped in the image's coordinates. A 12-pixel-wide picture at x = -5 gives x0
  // = 0 and x1 = 7, so from[px - x] reads its columns 5 to 11. A picture wholly outside leaves the
  // loops empty.
  const int32_t x0 = std::max(0, x);
  const int32_t y0 = std::max(0, y);
  const int32_t x1 = std::min(image.width(), x + source.width());
  const int32_t y1 = std::min(image.height(), y + source.height());
  for (int32_t py = y0; py < y1; ++py) {
    QRgb* target = Row(image, py);
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(py - y));
    for (int32_t px = x0; px < x1; ++px) {
      // The top byte is set again after combining, so every written pixel stays opaque.
      target[px] = 0xFF000000u | (combine(target[px], from[px - x]) & 0xFFFFFFu);
    }
  }
}

}  // namespace

void RasterCopy(QImage& image, const QImage& picture, int32_t x, int32_t y) {
  Blend(image, picture, x, y, [](QRgb, QRgb from) { return from; });
}

void RasterSprite(QImage& image, const QImage& mask, const QImage& sprite, int32_t x, int32_t y) {
  // The AND must come first: it blackens the sprite's shape, so that the OR then puts the sprite's
  // colours on black instead of mixing them with the old picture.
  Blend(image, mask, x, y, [](QRgb to, QRgb from) { return to & from; });
  Blend(image, sprite, x, y, [](QRgb to, QRgb from) { return to | from; });
}

QImage MakeMask(const QImage& sprite, const QImage& background) {
  QImage mask = background.convertToFormat(QImage::Format_RGB32);
  const QImage source = sprite.convertToFormat(QImage::Format_RGB32);
  // Where the background is larger than the sprite, the mask keeps the background's pixels.
  const int32_t width = std::min(mask.width(), source.width());
  const int32_t height = std::min(mask.height(), source.height());
  for (int32_t y = 0; y < height; ++y) {
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    QRgb* to = Row(mask, y);
    for (int32_t x = 0; x < width; ++x) {
      if ((from[x] & 0xFFFFFFu) != 0) to[x] = 0xFF000000u;
    }
  }
  return mask;
}

}  // namespace songloom
