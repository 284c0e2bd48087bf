// The children's 32 x 32 pictures of beats and tunes.
#pragma once

#include <memory>
#include <string>

#include "platform/picture_file.h"

namespace totloom {

using namespace platform;

// A picture's colours, shared by the copies of a picture until one of them is changed: a song
// gives every tune and every step of it a picture, most of them the same blank one or none, and
// a copy then costs a pointer instead of the colours' 4 KB.
class SharedPixels {
 public:
  // The colours; all 0 while none were given.
  const PicturePixels& Read() const;
  // This picture's own colours to change, copied first while another picture shares them.
  PicturePixels& Write();

  bool operator==(const SharedPixels& other) const;

 private:
  std::shared_ptr<PicturePixels> pixels_;
};

struct PictureType {
  bool Present = false;  // false: no picture at all
  bool Blank = false;    // the main window's blank picture, not one of the tune's own
  SharedPixels Pixels;

  bool operator==(const PictureType&) const = default;
};

// Set by the main window when it loads: the blank picture given to new tunes and to beats and
// tunes without a picture file, and the default picture the tune editor gives a tune without
// one of its own. Both start as plain white pictures.
extern PictureType BlankPic;
extern PictureType DefaultTunePic;

// The picture of the file when the path is not blank and the file can be read; otherwise, and
// when reading fails, the blank picture.
void LoadPictureFile(PictureType& picture, const std::string& path);

}  // namespace totloom
