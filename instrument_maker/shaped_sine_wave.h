// The shaped-sine generator: cycles drawn as sines bent through control points, played along the
// source's pitch and volume curves and cross-faded from shape to shape over time.
#pragma once

#include <array>

#include "instrument_maker/generator.h"

namespace warpwheel {

// One column of a shape's cycle: its phase angle (radians) and its height in percent.
struct SineColumn {
  float Angle = 0;
  int32_t Height = 0;
};

// A cycle as 100 columns, column 100 closing it.
using SineColumns = std::array<SineColumn, 101>;

// The columns of a shape: its points' angles lifted by whole turns so that they never fall, then
// spread linearly over the columns between neighbouring points (a column no pair covers keeps
// angle 0, a column two pairs share takes the later pair's); the heights drawn through the
// points. A point outside columns 0..100 is "Subscript out of range".
SineColumns ShapeColumns(const CurveType& Shape);

// The wave of a source of kind 1 (see generator.h for the calling form). Writes into Source:
// Volume (to 100 when below 1), PitchCurve(0) and VolumeCurve(0) (from element 1). No shape gives
// the empty wave; shapes whose weights add up to 0 are "Division by zero"; no shape on a time
// point gives the "Wave timing Invalid" message and the empty wave; a stop gives the empty wave.
WaveType MakeShapedSineWave(MakeContext& context, SoundSourceType& Source, double Level,
                            int32_t Side, int32_t& PeakPercent);

}  // namespace warpwheel
