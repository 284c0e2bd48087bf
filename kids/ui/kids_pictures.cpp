// Reading the children's window pictures.
#include "kids/ui/kids_pictures.h"

#include <span>

#include "kids/ui/picture_keys.h"
#include "platform/ui/image_picture_reader.h"

namespace totloom {

using namespace platform;

namespace {

Outcome ReadPicture(const std::string& folder, const QString& key, int width, int height,
                    std::map<QString, QImage>& into) {
  const QString path = QString::fromStdString(folder) + "/" + key + ".png";
  QImage image(path);
  // QImage is null for a missing file and for one it can't decode, so both end in the same failure
  // as a picture of the wrong size.
  if (image.isNull() || image.width() != width || image.height() != height) {
    return Outcome::Failure("The picture file " + path.toStdString() +
                            " is missing or damaged.\nPlease reinstall");
  }
  // The map is written only after the checks pass, and in one pixel format whatever format the
  // file had.
  into[key] = image.convertToFormat(QImage::Format_ARGB32);
  return Outcome::Success();
}

}  // namespace

Outcome KidsPictures::Load(const std::string& folder) {
  // Pictures gather in a local map that replaces pictures_ only at the end, so a failure part way
  // leaves the store as it was, not half filled.
  std::map<QString, QImage> read;
  for (const ImageButtonKey& button : kImageButtonKeys) {
    for (size_t state = 0; state < kButtonStateWords.size(); ++state) {
      // The fourth state's file is required only of buttons that have a pressed-on picture.
      if (state == 3 && !button.HasPressedOn) continue;
      const QString key = QString(button.Name) + kButtonStateWords[state];
      if (Outcome outcome = ReadPicture(folder, key, button.Width, button.Height, read); !outcome) {
        return outcome;
      }
    }
  }
  for (const auto& table : {std::span<const PictureKey>(kStoredPictureKeys),
                            std::span<const PictureKey>(kAudioPictureKeys),
                            std::span<const PictureKey>(kTuneEditPictureKeys)}) {
    for (const PictureKey& stored : table) {
      if (Outcome outcome = ReadPicture(folder, stored.Key, stored.Width, stored.Height, read);
          !outcome) {
        return outcome;
      }
    }
  }
  pictures_ = std::move(read);
  return Outcome::Success();
}

const QImage& KidsPictures::Picture(const QString& key) const {
  // The empty image is static so that a reference to it stays valid. A reference to a stored
  // picture lasts only until a later successful Load replaces the map.
  static const QImage none;
  const auto found = pictures_.find(key);
  return found == pictures_.end() ? none : found->second;
}

PictureType ToPictureType(const QImage& image, bool blank) {
  PictureType picture{.Present = true, .Blank = blank};
  platform::ui::ImageToPixels(image, picture.Pixels.Write());
  return picture;
}

QImage ToImage(const PictureType& picture) {
  QImage image(kPictureSide, kPictureSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!picture.Present) return image;
  const PicturePixels& pixels = picture.Pixels.Read();
  for (int x = 0; x < kPictureSide; ++x) {
    for (int y = 0; y < kPictureSide; ++y) {
      // Pixels are stored column by column: with a side of 32, the pixel at x 2, y 5 is number 2 *
      // 32 + 5 = 69.
      const BgrColor c = pixels[size_t(x * kPictureSide + y)];
      // The lowest byte is red: 0xE0C69D gives red 0x9D, green 0xC6 and blue 0xE0.
      image.setPixel(x, y, qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
    }
  }
  return image;
}

}  // namespace totloom
