// Our own artwork for the composer's picture buttons, the tool-button frame's fold arrows and the
// dialogs' small pictures (the sound-driver lights, the guide note), each drawn at its design
// size under its button key or picture name.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace support {

struct ButtonArtwork {
  std::string Key;  // the button key ("FileBtnPic3") or the picture's name
  QImage Picture;
};

// Every button picture, in no particular order.
std::vector<ButtonArtwork> DrawButtonPictures();

}  // namespace support
