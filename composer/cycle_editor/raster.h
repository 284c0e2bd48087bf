// Drawing on the editor's picture images, pixel for pixel as the painters need it, beside the
// picture box's lines and filled boxes: plain copies, and transparent sprites as a mask combined
// by AND, then the sprite combined by OR. Everything outside the image is cut off.
#pragma once

#include <QImage>
#include <cstdint>

#include "platform/ui/picture_box.h"

namespace songloom {

using namespace platform;
using namespace platform::ui;

// The colours of the editor's rows and grid: lines, the empty background and the current row.
inline constexpr BgrColor kBlack = 0x000000;
inline constexpr BgrColor kWhite = 0xFFFFFF;
inline constexpr BgrColor kCurrentBlue = 0xFFC0C0;

// The picture copied with its top-left corner at (x, y).
void RasterCopy(QImage& image, const QImage& picture, int32_t x, int32_t y);
// The sprite put down transparently at (x, y): first its mask by AND, then the sprite by OR.
void RasterSprite(QImage& image, const QImage& mask, const QImage& sprite, int32_t x, int32_t y);
// Makes a sprite's mask from its design background: every pixel where the sprite is not black
// becomes black; the others keep the background's colour.
QImage MakeMask(const QImage& sprite, const QImage& background);

}  // namespace songloom
