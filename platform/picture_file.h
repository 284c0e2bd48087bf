// Reading a small picture file into a square of colours, as engine code sees it.
//
// Programs with windows install a reader over their picture loader; without one no picture file
// can be read. Tests install a fake.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/picture_canvas.h"

namespace platform {

// A 32 x 32 picture, colours 0x00BBGGRR, pixel (x, y) at x * 32 + y.
inline constexpr int32_t kPictureSide = 32;
using PicturePixels = std::array<BgrColor, kPictureSide * kPictureSide>;

class PictureFileReader {
 public:
  virtual ~PictureFileReader() = default;
  // The picture of the file (bitmap, JPEG, GIF, ...) in its top-left 32 x 32 corner, pixels the
  // picture does not cover white; false when the file cannot be read as a picture.
  virtual bool Read(const std::string& path, PicturePixels& pixels) = 0;
};

// Installs the reader that ReadPictureFile uses; nullptr: none. The caller keeps it alive.
void SetPictureFileReader(PictureFileReader* reader);
// false when no reader is installed or it cannot read the file.
bool ReadPictureFile(const std::string& path, PicturePixels& pixels);

}  // namespace platform
