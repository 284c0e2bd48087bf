// The picture file reader over Qt's image loader.
#pragma once

#include "platform/picture_file.h"

namespace platform::ui {

class ImagePictureReader final : public PictureFileReader {
 public:
  bool Read(const std::string& path, PicturePixels& pixels) override;
};

}  // namespace platform::ui
