// The children's window pictures, read once from "pictures/totloom/" in the program's folder.
#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <string>

#include "kids/engine/picture.h"
#include "platform/outcome.h"

namespace totloom {

class KidsPictures {
 public:
  // Reads every picture of the key tables from the folder. A missing or unreadable picture, or
  // one of another size, fails naming its file; the store then holds nothing.
  platform::Outcome Load(const std::string& folder);

  // The picture of a key; an empty image for a key the tables do not hold.
  const QImage& Picture(const QString& key) const;

 private:
  std::map<QString, QImage> pictures_;
};

// The 32 x 32 picture record of an image's top-left corner, as the engine keeps pictures.
PictureType ToPictureType(const QImage& image, bool blank);
// The image of a picture record; a record without a picture is white.
QImage ToImage(const PictureType& picture);

}  // namespace totloom
