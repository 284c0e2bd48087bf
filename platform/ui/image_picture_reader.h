// The picture file reader over Qt's image loader.
#pragma once

#include <QImage>

#include "platform/picture_file.h"

namespace platform::ui {

// The image's top-left 32 x 32 corner; pixels the image does not cover white.
void ImageToPixels(const QImage& image, PicturePixels& pixels);

class ImagePictureReader final : public PictureFileReader {
 public:
  bool Read(const std::string& path, PicturePixels& pixels) override;
};

}  // namespace platform::ui
