// Which shapes sound at each of the 201 time points, and how strongly: the cross-fade plan of
// the generators whose timbre moves from shape to shape.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "instrument_maker/make_context.h"

namespace warpwheel {

struct TimePlan {
  std::array<int32_t, 201> FromShape{};
  std::array<int32_t, 201> ToShape{};
  std::array<float, 201> FromWeight{};
  std::array<float, 201> ToWeight{};
};

// TimePoints[L - 1] is shape L's time point. Each shape whose point lies in 1..200 sounds pure
// there (a later shape on the same point wins); before the first and after the last marked point
// (point 0 included) the nearest marked shape holds, and between two marked points the two
// cross-fade linearly. False when no point is marked.
bool PlaceTimePoints(const std::vector<int32_t>& TimePoints, TimePlan& Plan);

// The plan of the shapes; with no point marked, the "Wave timing Invalid" message is raised and
// the result is false.
bool BuildTimePlan(MakeContext& context, const std::vector<int32_t>& TimePoints, TimePlan& Plan);

}  // namespace warpwheel
