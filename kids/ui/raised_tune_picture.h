// A tune's 32 x 32 picture as a raised button: its edge lightened at the top and left and
// darkened at the bottom and right, pixel by pixel.
#pragma once

#include <QImage>

#include "kids/engine/song_model.h"

namespace totloom {

// The tune's picture from its top-left corner at its own size (white without one), edged.
QImage MakeRaisedTunePicture(const KidsTuneType& tune);

}  // namespace totloom
