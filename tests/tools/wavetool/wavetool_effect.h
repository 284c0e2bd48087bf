// The effect setting of "wavetool effect": one effect kind and its record, read from a text file.
#pragma once

#include <string>

#include "wave_core/effect_set.h"
#include "wave_core/wave.h"

using namespace wavecore;

// How a set file is written, for the usage text.
extern const char* const kEffectSetHelp;

// One effect of any kind: Kind says which of the records is used.
struct EffectSetting {
  EffectKind Kind = EffectKind_VolPan;
  VolPanEffectType VolPan;
  EqualizerEffectType Equalizer;
  EchoEffectType Echo;
  WowEffectType Wow;
  ReverseEffectType Reverse;
};

// Reads a set file; false with the reason in error for an unreadable file, an unknown kind or
// field, or a value that is not a number of the field's type.
bool ReadEffectSet(const std::string& path, EffectSetting& setting, std::string& error);

// Runs the setting's effect on the wave.
WaveType ApplyEffectSetting(const WaveType& wave, const EffectSetting& setting);
