// The shared part of every waveform picture.
#include "wave_core/wave_view.h"

#include <algorithm>

#include "platform/numbers.h"

namespace wavecore {

namespace {

// The shown range: corrects StartPos and Width and returns the last position shown.
int64_t SetRange(WaveViewType& view, int32_t length, int32_t least_width) {
  if (view.WholeWave || view.Width == 0) view.Width = length;
  if (view.StartPos == 0) view.StartPos = 1;
  if (view.Width > length) {
    view.Width = length;
    view.StartPos = 1;
  } else if (view.Width < least_width) {
    // least_width may exceed a short wave: with 5 samples and a least of 10, Width becomes 10,
    // StartPos ends at 1 and the returned position is still 5.
    view.Width = least_width;
  }
  // Summed in 64 bits so that a large StartPos cannot overflow. Of 1000 samples, a 200-wide view
  // at 900 moves to 800; a full-width view gets 0 here, which the next line lifts to 1.
  if (int64_t{view.StartPos} + view.Width > length) view.StartPos = length - view.Width;
  if (view.StartPos < 1) view.StartPos = 1;
  return std::min<int64_t>(int64_t{view.StartPos} + view.Width, length);
}

void DrawSelection(PictureCanvas& picture, WaveViewType& view, int32_t length, int64_t last,
                   int32_t height, BgrColor color) {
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
      picture.DrawLine(x, 2, x, float(height - 2), color);
      picture.SetLineStyle(LineStyle::Normal);
    }
    return;
  }
  const int64_t s = view.SelStart;
  const int64_t e = view.SelEnd;
  const auto shown = [&](int64_t p) { return first <= p && p <= last; };
  // True when either end is in view or the selection spans the whole view. Only the visible part
  // is filled: 50..150 in a view of 100..200 fills 100..150.
  if (shown(s) || shown(e) || (s <= first && e >= last)) {
    picture.FillBox(x_of(std::max(s, first)), -1, x_of(std::min(e, last)), float(height), color);
  }
}

}  // namespace

WaveViewSamples Wave_DrawViewFrame(PictureCanvas& picture, int32_t length, int32_t bits,
                                   WaveViewType& view, const WaveViewColours& colours,
                                   int32_t least_width) {
  picture.SetBackColor(colours.Back);
  picture.Clear();
  // Stored before the return for an empty wave, so WaveView_PanFollows does not compare against an
  // earlier wave's length.
  view.WaveLength = length;
  if (length <= 0) return {};

  const int64_t last = SetRange(view, length, least_width);
  const int32_t width = picture.ScaleWidth();
  const int32_t height = picture.ScaleHeight();
  view.MidY = height / 2.0;
  view.YScale = std::max((height - 1) / (bits == 8 ? 256.0 : 65536.0), 0.000001);
  // One less than the picture width puts StartPos + Width on the last column: 401 units and Width
  // 200 give 2 per sample, so it lands at 400.
  view.XScale = (width - 1) / double(view.Width);
  // A picture without room for a second column shows nothing (and would have no sample step).
  if (view.XScale <= 0) return {};

  DrawSelection(picture, view, length, last, height, colours.Select);
  picture.DrawLine(0, float(height / 2.0), float(width), float(height / 2.0), colours.CenterLine);
  // At 0.25 units per sample every fourth sample is drawn; at 2 units the quotient 0.5 is raised
  // to 1, since a step of 0 means no samples.
  const int64_t step = int64_t(RoundEven(std::max(float(1 / view.XScale), 1.0f)));
  return {.First = view.StartPos, .Last = last, .Step = step};
}

void WaveView_Zoom(WaveViewType& view, WaveZoom zoom, int32_t inner_width) {
  view.WholeWave = false;
  switch (zoom) {
    case WaveZoom::In:
      view.Width = CLng(view.Width * 0.6);
      break;
    case WaveZoom::Out:
      view.Width = CLng(view.Width / 0.6);
      break;
    case WaveZoom::OneToOne:
      view.Width = inner_width;
      break;
    case WaveZoom::All:
      view.WholeWave = true;
      break;
  }
}

bool WaveView_PanFollows(const WaveViewType& view, int32_t dx) {
  if (dx < 0) return int64_t{view.StartPos} + view.Width < view.WaveLength;
  return view.StartPos > 1;
}

void WaveView_PanEnd(WaveViewType& view, int32_t start_x, float x) {
  // Needs the XScale of an earlier drawing. Dragging from 300 to 350 at 0.5 units per sample moves
  // a StartPos of 500 back to 400.
  view.StartPos = CLng((start_x - x) / view.XScale + view.StartPos);
}

}  // namespace wavecore
