// A curve of whole values stretched or shrunk to another number of points.
#pragma once

#include <cstdint>

#include "platform/numbered_array.h"

namespace warpwheel {

using namespace platform;

// Dest becomes 0..NewTop from Source's points 1..upper (element 0 is Source's own). Shrinking,
// each target point is the mean of the source points that land on it; stretching, the source
// points are spread over the target and the gaps filled linearly. A curve that cannot be resized
// (one point to stretch) leaves Dest as far as it was filled.
void ResizeCurve(const NumberedArray<int32_t>& Source, NumberedArray<int32_t>& Dest,
                 int32_t NewTop);

}  // namespace warpwheel
