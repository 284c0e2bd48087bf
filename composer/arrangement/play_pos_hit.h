// What lies under the mouse on a play-position row: nothing (outside the block area), an empty
// place, a block's body or a block's pop-up icon.
#pragma once

#include <cstdint>

#include "composer/engine/song.h"

namespace songloom {

enum class RowHitPart { Outside, Empty, Body, Icon };
// A press takes the icon's own size; a move a few pixels more, so the panel opens easily.
enum class HitMoment { Press, Move };

struct RowHit {
  RowHitPart Part = RowHitPart::Outside;
  int32_t Block = 0;  // index in PlayPos() of the block hit
  int64_t X1 = 0;     // the block's left edge in the row
};

struct RowAxis {
  int32_t FirstTick = 0;
  int32_t PixelsPerTick = 1;
  int32_t IconWidth = 0;
  int32_t IconHeight = 0;
};

// The block area is 2 <= y <= 83 whatever the row's height; a block is hit from its left edge
// over its length (at least 1 tick) times the zoom, but at least 15 px, both ends included; the
// last entry of the list is tried first (it is drawn on top).
RowHit PlayPos_HitTest(const TrackType& Track, const RowAxis& Axis, double X, double Y,
                       HitMoment Moment);

}  // namespace songloom
