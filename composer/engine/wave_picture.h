// Waveform pictures: a wave, or a stretch of it, drawn as a bar graph of its samples.
#pragma once

#include <cstdint>

#include "platform/picture_canvas.h"
#include "wave_core/wave.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

// The view of one picture. Each window keeps one per picture; the drawing completes and corrects
// it, so the window can turn mouse positions into sample positions with the same numbers.
struct WaveViewType {
  int32_t StartPos = 0;    // first sample shown, from 1; 0 means 1
  int32_t Width = 0;       // samples shown after StartPos; 0 means the whole wave
  bool WholeWave = false;  // show the whole wave
  double XScale = 0;       // out: picture units per sample
  double YScale = 0;       // out: picture units per sample unit
  int32_t WaveLength = 0;  // out: the wave's Length
  double MidY = 0;         // out: vertical position of the centre line
  int32_t SelStart = 0;    // first sample of the selection; 0: none
  int32_t SelEnd = 0;      // last sample of the selection; equal to SelStart for a cursor
};

// Clears the picture to NormalBackColor and draws the selection (or cursor line), the centre
// line and one bar per drawn sample, left and right channel in their own colours. When there are
// more samples than picture units only every d-th is drawn. A compacted wave is drawn as its
// whole form; the caller's wave is left exactly as it was. An empty wave gives a cleared picture
// with WaveLength 0 and the rest of the view as it was; so does a picture less than two units
// wide, after the range and scales are set.
void Wave_DrawPicture(PictureCanvas& picture, const WaveType& wave, WaveViewType& view);

}  // namespace songloom
