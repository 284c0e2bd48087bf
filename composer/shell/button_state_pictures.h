// The hover and pressed pictures of a picture button, made pixel by pixel from its normal one.
#pragma once

#include <QImage>

namespace songloom {

struct ButtonStatePictures {
  QImage Hover;    // lighter: red and green x 1.15, blue x 1.25, at most 255
  QImage Pressed;  // darker: red x 0.8, green x 0.85, blue x 0.8
};

// Both pictures at the normal picture's own size; each channel rounded halves to even.
ButtonStatePictures MakeStatePictures(const QImage& normal);

}  // namespace songloom
