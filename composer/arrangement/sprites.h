// Pictures with a transparent colour: a sprite's mask and the two raster steps that put it
// down, so that its black pixels let the picture under it through.
#pragma once

#include <QImage>
#include <QPoint>

namespace songloom {

// A white picture of the sprite's size, black wherever the sprite is not black.
QImage Sprite_MakeMask(const QImage& sprite);

// The mask combined with the picture by AND, then the sprite by OR, at its natural size, cut
// at the picture's edges. All three pictures are 32-bit RGB.
void Sprite_Put(QImage& picture, QPoint at, const QImage& sprite, const QImage& mask);

}  // namespace songloom
