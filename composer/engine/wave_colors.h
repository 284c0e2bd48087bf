// The process-wide colours of the waveform pictures. They start as the built-in colours; the
// composer's start-up replaces them with those of its settings.
#pragma once

#include <span>

#include "platform/picture_canvas.h"

namespace songloom {

using namespace platform;

extern BgrColor WaveFormNormalColorL;  // bars of the left or only channel
extern BgrColor WaveFormNormalColorR;  // bars of the right channel
extern BgrColor CenterLineColor;       // the centre line
extern BgrColor NormalBackColor;       // background
extern BgrColor SelectBackColor;       // selected stretch and cursor line
extern BgrColor LineCursorColor;       // mouse-position line on the whole-song waveform
extern BgrColor PlayPosIndiColor;      // play-position indicator

// A colour's settings key (section "Color"), its global and its built-in value.
struct WaveColorKey {
  const char* Key;
  BgrColor* Color;
  BgrColor BuiltIn;
};
inline constexpr std::size_t kWaveColorCount = 7;
// The seven in their fixed order: left, right, centre line, background, selected background,
// line cursor, play-position indicator.
std::span<const WaveColorKey, kWaveColorCount> WaveColorKeys();

// Reads the seven colours from section "Color" of the program's settings, each key named after
// its colour; a value outside 0 to 0xFFFFFF gives the built-in colour.
void WaveColors_Read();

// One message for each pair of colours that are equal and would hide a part of the pictures,
// tested in a fixed order.
void CheckWaveColorClash();

}  // namespace songloom
