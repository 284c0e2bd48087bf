// Drawing on the editor's picture images, pixel for pixel as the painters need it: lines that
// cover their start point up to, not including, their end point; filled boxes that include both
// corners; plain copies; and transparent sprites as a mask combined by AND, then the sprite
// combined by OR. Everything outside the image is cut off. Colours are 0x00BBGGRR.
#pragma once

#include <QImage>
#include <cstdint>

#include "platform/picture_canvas.h"

namespace songloom {

using namespace platform;

// A horizontal or vertical line from (x1, y1) up to (x2, y2), the end pixel left out. Lines
// are only ever drawn along one axis; a slanted one draws nothing.
void RasterLine(QImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color);
// The box with corners (x1, y1) and (x2, y2), both included, in one colour.
void RasterBox(QImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, BgrColor color);
// The picture copied with its top-left corner at (x, y).
void RasterCopy(QImage& image, const QImage& picture, int32_t x, int32_t y);
// The sprite put down transparently at (x, y): first its mask by AND, then the sprite by OR.
void RasterSprite(QImage& image, const QImage& mask, const QImage& sprite, int32_t x, int32_t y);
// Makes a sprite's mask from its design background: every pixel where the sprite is not black
// becomes black; the others keep the background's colour.
QImage MakeMask(const QImage& sprite, const QImage& background);

}  // namespace songloom
