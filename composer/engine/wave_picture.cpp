// Waveform pictures drawn as bar graphs of the samples.
#include "composer/engine/wave_picture.h"

#include <algorithm>
#include <cstdlib>

#include "composer/engine/wave_colors.h"
#include "wave_core/wave_compact.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

void DrawBar(PictureCanvas& picture, float x, double mid_y, double half, BgrColor color) {
  picture.DrawLine(x, float(mid_y - half), x, float(mid_y + half), color);
}

}  // namespace

void Wave_DrawPicture(PictureCanvas& picture, const WaveType& wave, WaveViewType& view) {
  // The caller's wave stays as it is; a compacted one is drawn from its whole form.
  WaveType expanded;
  const WaveType* whole = &wave;
  if (wave.Compacted && wave.Length > 0) {
    expanded = wave;
    Wave_Expand(expanded);
    whole = &expanded;
  }
  // Runs that do not fit their wave expand to nothing and leave nothing to draw. A wave shorter
  // than the least width is shown whole.
  const WaveViewSamples drawn = Wave_DrawViewFrame(
      picture, whole->Length, wave.Bits, view,
      {.Back = NormalBackColor, .Select = SelectBackColor, .CenterLine = CenterLineColor},
      std::min(10, wave.Length));
  view.WaveLength = wave.Length;
  const int32_t channels = whole->Channels;
  if (drawn.Step == 0 || (channels != 1 && channels != 2)) return;
  for (int64_t i = drawn.First; i <= drawn.Last; i += drawn.Step) {
    const float x = float((i - view.StartPos) * view.XScale);
    if (channels == 1) {
      DrawBar(picture, x, view.MidY, whole->Left[i] * view.YScale, WaveFormNormalColorL);
      continue;
    }
    // The taller bar first, so the shorter one stays visible inside it.
    const double left = std::abs(whole->Left[i] * view.YScale);
    const double right = std::abs(whole->Right[i] * view.YScale);
    if (left < right) {
      DrawBar(picture, x, view.MidY, right, WaveFormNormalColorR);
      DrawBar(picture, x, view.MidY, left, WaveFormNormalColorL);
    } else {
      DrawBar(picture, x, view.MidY, left, WaveFormNormalColorL);
      DrawBar(picture, x, view.MidY, right, WaveFormNormalColorR);
    }
  }
}

}  // namespace songloom
