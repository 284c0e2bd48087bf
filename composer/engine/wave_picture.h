// Waveform pictures: a wave, or a stretch of it, drawn as a bar graph of its samples.
#pragma once

#include <cstdint>

#include "platform/picture_canvas.h"
#include "wave_core/wave.h"
#include "wave_core/wave_view.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

// Clears the picture to NormalBackColor and draws the selection (or cursor line), the centre
// line and one bar per drawn sample, left and right channel in their own colours. When there are
// more samples than picture units only every d-th is drawn. A compacted wave is drawn as its
// whole form; the caller's wave is left exactly as it was. An empty wave gives a cleared picture
// with WaveLength 0 and the rest of the view as it was; so does a picture less than two units
// wide, after the range and scales are set.
void Wave_DrawPicture(PictureCanvas& picture, const WaveType& wave, WaveViewType& view);

}  // namespace songloom
