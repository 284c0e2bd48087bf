// The children's pictures.
#include "kids/engine/picture.h"

#include "platform/files.h"
#include "platform/text.h"

namespace totloom {

namespace {

PictureType White(bool blank) {
  PictureType picture{.Present = true, .Blank = blank};
  picture.Pixels.Write().fill(0xFFFFFF);
  return picture;
}

}  // namespace

const PicturePixels& SharedPixels::Read() const {
  static const PicturePixels kNone{};
  return pixels_ ? *pixels_ : kNone;
}

PicturePixels& SharedPixels::Write() {
  if (!pixels_) {
    pixels_ = std::make_shared<PicturePixels>();
  } else if (pixels_.use_count() > 1) {
    pixels_ = std::make_shared<PicturePixels>(*pixels_);
  }
  return *pixels_;
}

bool SharedPixels::operator==(const SharedPixels& other) const {
  return pixels_ == other.pixels_ || Read() == other.Read();
}

PictureType BlankPic = White(true);
PictureType DefaultTunePic = White(false);

void LoadPictureFile(PictureType& picture, const std::string& path) {
  PictureType loaded{.Present = true};
  if (Trim(path).empty() || !IsRegularFile(path) || !ReadPictureFile(path, loaded.Pixels.Write())) {
    picture = BlankPic;
    return;
  }
  picture = loaded;
}

}  // namespace totloom
