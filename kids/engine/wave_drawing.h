// Waveform drawing of the recorded-audio editor, and the children's waveform colours.
//
// The view record is the wave core's, shared with the composer; the children's names for its
// fields are: ViewStart = StartPos, ViewWidth = Width, ShowAll = WholeWave, XScale, YScale,
// TotalLength = WaveLength, MidY, MarkStart = SelStart, MarkEnd = SelEnd.
#pragma once

#include "platform/picture_canvas.h"
#include "wave_core/wave.h"
#include "wave_core/wave_view.h"

namespace totloom {

using namespace wavecore;

// Process-wide colours (0x00BBGGRR), the built-in values until LoadWaveColours reads the
// settings at start-up.
extern BgrColor WaveFormNormalColorL;  // the left (or only) channel
extern BgrColor WaveFormNormalColorR;  // the right channel
extern BgrColor CenterLineColor;       // the centre line
extern BgrColor NormalBackColor;       // the background
extern BgrColor SelectBackColor;       // the marked range and a single marked position
extern BgrColor LineCursorColor;       // read and kept; nothing draws with it
extern BgrColor PlayPosIndiColor;      // the recorded-audio editor's play-position line

// Reads the seven colours from section "Color" of the settings; a missing key or a value that
// is no colour keeps the built-in one.
void LoadWaveColours();

// Clears the picture and draws the view of the wave: the marked range, the centre line, then
// each channel as one line through every n-th sample (left, then right), with y = MidY - sample
// x YScale. A view narrower than 10 samples is widened to 10, even for a shorter wave.
void DrawWaveForm(PictureCanvas& picture, const WaveType& wave, WaveViewType& view);

}  // namespace totloom
