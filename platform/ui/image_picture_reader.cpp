// Picture files read through QImage.
#include "platform/ui/image_picture_reader.h"

#include <QImage>

namespace platform::ui {

// Samples an image's top-left corner into a white-filled array stored column by column, so pixel
// (1, 0) lands at index kPictureSide. Read loads the file first and leaves the caller's pixels
// untouched when that fails.
void ImageToPixels(const QImage& image, PicturePixels& pixels) {
  pixels.fill(0xFFFFFF);
  for (int x = 0; x < kPictureSide && x < image.width(); ++x) {
    for (int y = 0; y < kPictureSide && y < image.height(); ++y) {
      const QRgb rgb = image.pixel(x, y);
      pixels[static_cast<size_t>(x * kPictureSide + y)] =
          static_cast<BgrColor>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
    }
  }
}

bool ImagePictureReader::Read(const std::string& path, PicturePixels& pixels) {
  const QImage image(QString::fromStdString(path));
  if (image.isNull()) return false;
  ImageToPixels(image, pixels);
  return true;
}

}  // namespace platform::ui
