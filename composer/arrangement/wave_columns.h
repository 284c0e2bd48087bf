// The bars of a waveform picture as the mixing server sends them: one value per channel and
// pixel column, the half-height of that channel's bar about the centre line.
#pragma once

#include <QImage>
#include <cstdint>

#include "platform/numbered_array.h"

namespace songloom {

// Columns 1..Width of Left and Right at picture columns 1..Width (those beyond the picture are
// cut), each bar from y0 - |v| to y0 + |v|. The larger bar goes down first so the smaller stays
// visible over it; a value of 0, or one the list does not hold (mono output sends no right
// columns), draws nothing.
void DrawWaveColumns(QImage& Picture, int32_t Width, int32_t y0,
                     const platform::NumberedArray<int16_t>& Left,
                     const platform::NumberedArray<int16_t>& Right, QRgb LeftColour,
                     QRgb RightColour);

}  // namespace songloom
