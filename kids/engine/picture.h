// The children's 32 x 32 pictures of beats and tunes.
#pragma once

#include <string>

#include "platform/picture_file.h"
#include "platform/shared_copy.h"

namespace totloom {

using namespace platform;

// A picture's colours, shared by the copies of a picture until one of them is changed: a song
// gives every tune and every step of it a picture, most of them the same blank one or none, and
// a copy then costs a pointer instead of the colours' 4 KB. All 0 while none were given.
using SharedPixels = SharedCopy<PicturePixels>;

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
