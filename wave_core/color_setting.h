// Waveform colours kept in a settings file, section "Color".
#pragma once

#include <string>

#include "platform/picture_canvas.h"

namespace wavecore {

using namespace platform;

// The colour under `key` of section "Color" of the settings file at ini_path (default text
// "-1"), read as a leading number and rounded: a Windows colour 0x00BBGGRR from 0 to 0xFFFFFF.
// Anything outside that range, the default and a missing file included, gives built_in.
BgrColor ReadColorSetting(const std::string& ini_path, const std::string& key, BgrColor built_in);

}  // namespace wavecore
