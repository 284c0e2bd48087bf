// One cycle of a drawn curve as a row of whole heights.
#pragma once

#include <cstdint>

#include "instrument_codec/instrument_type.h"
#include "platform/numbered_array.h"

namespace warpwheel {

using namespace instrument_codec;
using namespace platform;

// Heights becomes 0..ColumnTop: between each pair of neighbouring points a sine of the angle
// running forward from the first point's to the second's, bent to meet Amplitude / 100 x Height
// at both points, and held to +-Amplitude. A column shared by two pairs takes the later pair's
// value. Nothing to draw (ColumnTop or PointTop at most 0, Amplitude 0) gives zeros; a curve that
// cannot be drawn (fewer points than PointTop, a column outside the row) gives the one element 0.
void BuildCurveShape(const CurveType& Curve, NumberedArray<int32_t>& Heights, int32_t Amplitude,
                     int32_t ColumnTop);

}  // namespace warpwheel
