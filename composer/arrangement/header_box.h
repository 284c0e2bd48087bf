// A track's header box: number, name, active ball, the icon of its kind and, unfolded, the pan,
// volume and trim gauges, composed off-screen from the header sprites.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

// The header sprites and their masks by slot.
struct HeaderSprites {
  const std::array<QImage, 23>& Source;
  const std::array<QImage, 23>& Mask;
};

inline constexpr int32_t kHeaderBoxWidth = 193;

// The box of track TrackNo, 193 wide and 28 (folded) or 90 high, over Back (the background
// picture of that height) on the window's grey.
QImage HeaderBox_Compose(int32_t TrackNo, const TrackType& Track, bool Folded, const QImage& Back,
                         const HeaderSprites& Sprites);

// The icon of the kind (none for a kind outside 0..2) at x 28, y 18 folded or 22 unfolded.
void HeaderBox_PutKindIcon(QImage& Box, uint8_t Kind, bool Folded, const HeaderSprites& Sprites);

}  // namespace songloom
