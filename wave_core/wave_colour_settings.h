// The seven waveform colours of a program's settings, section "Color".
#pragma once

#include <string>

#include "platform/picture_canvas.h"

namespace wavecore {

using namespace platform;

// One value per key of section "Color", in the keys' order.
struct WaveColourSet {
  BgrColor WaveFormNormalColorL = 0;
  BgrColor WaveFormNormalColorR = 0;
  BgrColor CenterLineColor = 0;
  BgrColor NormalBackColor = 0;
  BgrColor SelectBackColor = 0;
  BgrColor LineCursorColor = 0;
  BgrColor PlayPosIndiColor = 0;
};

// Reads the seven keys of section "Color" of the INI file at ini_path, each named after its
// field. A key's text is taken as a number ("&H" hexadecimal too; default text "-1") rounded to a
// whole number; a missing key, or a value below 0 or above &HFFFFFF, gives the program's
// built-in colour.
WaveColourSet ReadWaveColourSet(const std::string& ini_path, const WaveColourSet& built_in);

}  // namespace wavecore
