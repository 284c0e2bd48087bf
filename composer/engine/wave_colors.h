// The process-wide colours of the waveform pictures. They start as the built-in colours; the
// composer's start-up replaces them with those of its settings.
#pragma once

#include "platform/picture_canvas.h"

namespace songloom {

using namespace platform;

extern BgrColor NormalBackColor;       // background
extern BgrColor SelectBackColor;       // selected stretch and cursor line
extern BgrColor CenterLineColor;       // the centre line
extern BgrColor WaveFormNormalColorL;  // bars of the left or only channel
extern BgrColor WaveFormNormalColorR;  // bars of the right channel

}  // namespace songloom
