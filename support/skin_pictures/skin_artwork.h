// Our own skin artwork: each skin picture drawn at its size. Pictures are opaque; what must
// show the host window is pure black, the controls' default mask colour.
#pragma once

#include <QImage>
#include <string>

namespace support {

// The picture of a skin key at width x height pixels; a null image for a key without artwork.
QImage DrawSkinPicture(const std::string& key, int width, int height);

}  // namespace support
