// The view of a waveform picture and the part of its drawing that every program does alike:
// the cleared background, the view brought into range, the scales, the marked range, the centre
// line and which samples to draw.
#pragma once

#include <cstdint>

#include "platform/picture_canvas.h"

namespace wavecore {

using namespace platform;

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

struct WaveViewColours {
  BgrColor Back = 0;        // the cleared picture
  BgrColor Select = 0;      // the selected stretch and the cursor line
  BgrColor CenterLine = 0;  // the centre line
};

// The samples to draw: First, First + Step, ... up to Last. Step 0: none.
struct WaveViewSamples {
  int64_t First = 0;
  int64_t Last = 0;
  int64_t Step = 0;
};

// Clears the picture and, for a wave of `length` samples (length below 1 draws nothing more),
// corrects the view: a view wider than the wave shows it all from 1; a narrower one than
// least_width samples becomes least_width wide; a view past the end is moved back to end at the
// wave's end. Sets the scales (the vertical one from the sample size, 256 or 65536 steps over
// the picture height less one) and the centre, clears a selection that reaches past the wave,
// draws the selection (a dashed line for a cursor) and the centre line. The sample step keeps
// about one drawn sample per picture unit. A picture less than two units wide draws no
// selection, no centre line and no samples.
WaveViewSamples Wave_DrawViewFrame(PictureCanvas& picture, int32_t length, int32_t bits,
                                   WaveViewType& view, const WaveViewColours& colours,
                                   int32_t least_width);

// The zoom buttons of a waveform picture. Each first clears WholeWave; In shows 0.6 of the width
// and Out the width / 0.6 (each rounded halves to even), OneToOne one sample per unit of a
// picture inner_width units wide, All the whole wave. The drawing then brings the view into
// range.
enum class WaveZoom { In, Out, OneToOne, All };
void WaveView_Zoom(WaveViewType& view, WaveZoom zoom, int32_t inner_width);

// Panning a picture by dragging it with the mouse. While dragging, a snapshot of the drawing
// follows the pointer dx units only where there is more wave to uncover: to the left while the
// view ends before the wave does, to the right while it starts after sample 1. On release the
// view starts (start_x - x) / XScale samples later, rounded halves to even; the drawing brings
// it back into range.
bool WaveView_PanFollows(const WaveViewType& view, int32_t dx);
void WaveView_PanEnd(WaveViewType& view, int32_t start_x, float x);

}  // namespace wavecore
