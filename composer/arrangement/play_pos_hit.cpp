// Hit test of a play-position row.
#include "composer/arrangement/play_pos_hit.h"

#include <algorithm>

namespace songloom {

namespace {

// Finds the block under a point by walking the list from its last entry down to entry 1 and
// comparing pixel edges worked out from ticks, first tick and zoom.
constexpr double kAreaTop = 2;
constexpr double kAreaBottom = 83;
constexpr int64_t kLeastHitWidth = 15;

}  // namespace

RowHit PlayPos_HitTest(const TrackType& Track, const RowAxis& Axis, double X, double Y,
                       HitMoment Moment) {
  if (Y < kAreaTop || Y > kAreaBottom) return {};
  const int64_t zoom = Axis.PixelsPerTick;
  const int64_t width = std::max<int64_t>(std::max(Track.LengthTicks, 1) * zoom, kLeastHitWidth);
  // The smaller of count and upper bound keeps the index inside the list.
  const int64_t count = std::min<int64_t>(Track.PlayPosCount, Track.PlayPos.Upper());
  for (int64_t p = count; p >= 1; --p) {
    // With FirstTick 600 and zoom 2, tick 650 starts at pixel 100; a length of 5 ticks gives 10,
    // raised to 15, so 100 to 115 hits.
    const int64_t x1 = (static_cast<int64_t>(Track.PlayPos[p].PosTicks) - Axis.FirstTick) * zoom;
    if (X < static_cast<double>(x1) || X > static_cast<double>(x1 + width)) continue;
    const int extra_x = Moment == HitMoment::Press ? 0 : 3;
    const int extra_y = Moment == HitMoment::Press ? 2 : 5;
    const bool icon =
        X < static_cast<double>(x1 + Axis.IconWidth + extra_x) && Y < Axis.IconHeight + extra_y;
    return {.Part = icon ? RowHitPart::Icon : RowHitPart::Body,
            .Block = static_cast<int32_t>(p),
            .X1 = x1};
  }
  return {.Part = RowHitPart::Empty};
}

}  // namespace songloom
