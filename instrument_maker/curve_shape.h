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

// A curve read as n weights: weight(s) = column s of one cycle drawn at amplitude 1000, over 1000,
// for s = 1..n, and weight(0) their sum. A single weight is drawn on three columns and read at
// the middle one (weight(0) the same); no weight leaves weight(0) = 0 alone. A negative n is
// "Subscript out of range".
NumberedArray<double> CurveWeights(const CurveType& Curve, int32_t n);

}  // namespace warpwheel
