// Waveform pictures drawn as bar graphs of the samples.
#include "composer/engine/wave_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "composer/engine/wave_colors.h"
#include "platform/numbers.h"
#include "wave_core/wave_compact.h"

namespace songloom {

using namespace platform;
using namespace wavecore;

namespace {

// The shown range: corrects StartPos and Width and returns the last position shown.
int64_t SetRange(WaveViewType& view, int32_t length) {
  if (view.WholeWave || view.Width == 0) view.Width = length;
  if (view.StartPos == 0) view.StartPos = 1;
  if (view.Width > length) {
    view.Width = length;
    view.StartPos = 1;
  } else if (view.Width < 10) {
    // A wave shorter than the least width is shown whole.
    view.Width = std::min(10, length);
  }
  if (int64_t{view.StartPos} + view.Width > length) view.StartPos = length - view.Width;
  if (view.StartPos < 1) view.StartPos = 1;
  return std::min<int64_t>(int64_t{view.StartPos} + view.Width, length);
}

void DrawSelection(PictureCanvas& picture, WaveViewType& view, int32_t length, int64_t last,
                   int32_t height) {
  if (view.SelStart > length || view.SelEnd > length) {
    view.SelStart = 0;
    view.SelEnd = 0;
  }
  if (view.SelStart == 0) return;
  const int64_t first = view.StartPos;
  const auto x_of = [&](int64_t position) { return float((position - first) * view.XScale); };
  if (view.SelStart == view.SelEnd) {
    if (first <= view.SelStart && view.SelStart <= last) {
      const float x = x_of(view.SelStart);
      picture.SetLineStyle(LineStyle::Cursor);
      picture.DrawLine(x, 2, x, float(height - 2), SelectBackColor);
      picture.SetLineStyle(LineStyle::Normal);
    }
    return;
  }
  const int64_t s = view.SelStart;
  const int64_t e = view.SelEnd;
  const auto shown = [&](int64_t p) { return first <= p && p <= last; };
  if (shown(s) || shown(e) || (s <= first && e >= last)) {
    picture.FillBox(x_of(std::max(s, first)), -1, x_of(std::min(e, last)), float(height),
                    SelectBackColor);
  }
}

void DrawBar(PictureCanvas& picture, float x, double mid_y, double half, BgrColor color) {
  picture.DrawLine(x, float(mid_y - half), x, float(mid_y + half), color);
}

}  // namespace

void Wave_DrawPicture(PictureCanvas& picture, const WaveType& wave, WaveViewType& view) {
  picture.SetBackColor(NormalBackColor);
  picture.Clear();
  view.WaveLength = wave.Length;
  if (wave.Length <= 0) return;

  // The caller's wave stays as it is; a compacted one is drawn from its whole form.
  WaveType expanded;
  const WaveType* whole = &wave;
  if (wave.Compacted) {
    expanded = wave;
    Wave_Expand(expanded);
    // Runs that do not fit their wave leave nothing to draw.
    if (expanded.Length <= 0) return;
    whole = &expanded;
  }

  const int64_t last = SetRange(view, wave.Length);
  const int32_t width = picture.ScaleWidth();
  const int32_t height = picture.ScaleHeight();
  view.MidY = height / 2.0;
  view.YScale = std::max((height - 1) / (wave.Bits == 8 ? 256.0 : 65536.0), 0.000001);
  view.XScale = (width - 1) / double(view.Width);
  // A picture without room for a second column shows no bars (and would have no sample step).
  if (view.XScale <= 0) return;

  DrawSelection(picture, view, wave.Length, last, height);
  picture.DrawLine(0, float(height / 2.0), float(width), float(height / 2.0), CenterLineColor);

  const int64_t step = int64_t(RoundEven(std::max(float(1 / view.XScale), 1.0f)));
  const int32_t channels = whole->Channels;
  if (channels != 1 && channels != 2) return;
  for (int64_t i = view.StartPos; i <= last; i += step) {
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
