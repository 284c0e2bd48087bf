// The children's waveform drawing and colours.
#include "kids/engine/wave_drawing.h"

#include "kids/engine/settings.h"
#include "wave_core/wave_colour_settings.h"

namespace totloom {

namespace {

// Keeps the waveform colours and draws a wave with them. The process-wide colours start from this
// set, and LoadWaveColours replaces them from the settings. DrawWaveForm lets the wave core paint
// the frame and choose the samples to show, then draws each channel over it through DrawChannel.
constexpr WaveColourSet kBuiltIn{
    .WaveFormNormalColorL = 0x0000FF,
    .WaveFormNormalColorR = 0xFFFF80,
    .CenterLineColor = 0x808080,
    .NormalBackColor = 0xA00000,
    .SelectBackColor = 0x006400,
    .LineCursorColor = 0x00FFFF,
    .PlayPosIndiColor = 0xFF00FF,
};

// The view's least width: a wave shorter than this fills only part of the picture.
constexpr int32_t kLeastWidth = 10;

// Joins the chosen samples with straight lines. With StartPos 101, XScale 2, MidY 50 and YScale
// 0.001, sample 105 of value 10000 lands at x = 8, y = 40; positive samples lie above the centre
// line.
void DrawChannel(PictureCanvas& picture, const SampleArray& samples, const WaveViewType& view,
                 const WaveViewSamples& drawn, BgrColor color) {
  const auto x_of = [&](int64_t i) { return float((i - view.StartPos) * view.XScale); };
  const auto y_of = [&](int64_t i) { return float(view.MidY - samples[i] * view.YScale); };
  // Starting at the first sample makes the first line run from that point to itself.
  int64_t previous = drawn.First;
  // Samples between steps are skipped: First 1, Last 10 and Step 4 draw 1, 5 and 9.
  for (int64_t i = drawn.First; i <= drawn.Last; i += drawn.Step) {
    picture.DrawLine(x_of(previous), y_of(previous), x_of(i), y_of(i), color);
    previous = i;
  }
}

}  // namespace

BgrColor WaveFormNormalColorL = kBuiltIn.WaveFormNormalColorL;
BgrColor WaveFormNormalColorR = kBuiltIn.WaveFormNormalColorR;
BgrColor CenterLineColor = kBuiltIn.CenterLineColor;
BgrColor NormalBackColor = kBuiltIn.NormalBackColor;
BgrColor SelectBackColor = kBuiltIn.SelectBackColor;
BgrColor LineCursorColor = kBuiltIn.LineCursorColor;
BgrColor PlayPosIndiColor = kBuiltIn.PlayPosIndiColor;

void LoadWaveColours() {
  // The fallback is the built-in set, not the current colours, so a second call does not keep
  // values from an earlier one.
  const WaveColourSet colours = ReadWaveColourSet(SettingsPath(), kBuiltIn);
  WaveFormNormalColorL = colours.WaveFormNormalColorL;
  WaveFormNormalColorR = colours.WaveFormNormalColorR;
  CenterLineColor = colours.CenterLineColor;
  NormalBackColor = colours.NormalBackColor;
  SelectBackColor = colours.SelectBackColor;
  LineCursorColor = colours.LineCursorColor;
  PlayPosIndiColor = colours.PlayPosIndiColor;
}

void DrawWaveForm(PictureCanvas& picture, const WaveType& wave, WaveViewType& view) {
  const WaveViewSamples drawn = Wave_DrawViewFrame(
      picture, wave.Length, wave.Bits, view,
      {.Back = NormalBackColor, .Select = SelectBackColor, .CenterLine = CenterLineColor},
      kLeastWidth);
  // A step of 0 means there is nothing to draw, and DrawChannel's loop would never advance with
  // it.
  if (drawn.Step == 0) return;
  DrawChannel(picture, wave.Left, view, drawn, WaveFormNormalColorL);
  // Drawn last, the right channel covers the left where they cross.
  if (wave.Channels == 2) DrawChannel(picture, wave.Right, view, drawn, WaveFormNormalColorR);
}

}  // namespace totloom
