// The process-wide colours of the waveform pictures, with their built-in values.
#include "composer/engine/wave_colors.h"

namespace songloom {

BgrColor NormalBackColor = 14073535;
BgrColor SelectBackColor = 16754085;
BgrColor CenterLineColor = 0;
BgrColor WaveFormNormalColorL = 11039577;
BgrColor WaveFormNormalColorR = 7891392;

}  // namespace songloom
