// The children's pictures.
#include "kids/engine/picture.h"

#include "platform/files.h"
#include "platform/text.h"

namespace totloom {

namespace {

// Makes the two white starting pictures, which differ only in their Blank flag, and loads picture
// files with BlankPic as the fallback.
PictureType White(bool blank) {
  PictureType picture{.Present = true, .Blank = blank};
  picture.Pixels.Write().fill(0xFFFFFF);
  return picture;
}

}  // namespace

PictureType BlankPic = White(true);
PictureType DefaultTunePic = White(false);

void LoadPictureFile(PictureType& picture, const std::string& path) {
  // Read into a local first, so a failed read cannot leave picture half filled.
  PictureType loaded{.Present = true};
  if (Trim(path).empty() || !IsRegularFile(path) || !ReadPictureFile(path, loaded.Pixels.Write())) {
    picture = BlankPic;
    return;
  }
  picture = loaded;
}

}  // namespace totloom
