// The output format and the empty wave.
#include "composer/engine/wave.h"

#include <algorithm>
#include <initializer_list>

#include "platform/ini_file.h"
#include "platform/text.h"

int32_t OutBits = 16;
int32_t OutChannels = 2;
int32_t OutSampleRate = 44100;

namespace {

// The setting's number when it is one of the allowed values, else the default.
int32_t ReadChoice(const char* key, int32_t default_value, std::initializer_list<int32_t> allowed) {
  const double value = Val(ReadAppIni("Wave File Format", key, std::to_string(default_value)));
  const auto match = std::find(allowed.begin(), allowed.end(), value);
  return match != allowed.end() ? *match : default_value;
}

}  // namespace

void OutputFormat_ReadSettings() {
  OutChannels = ReadChoice("Channal", 2, {1, 2});
  OutSampleRate = ReadChoice("Sample Rate", 44100, {11025, 22050, 44100});
  OutBits = ReadChoice("Sample Size", 16, {8, 16});
}

WaveType Wave_NewEmpty() {
  WaveType wave;
  wave.Bits = OutBits;
  wave.Channels = OutChannels;
  wave.SampleRate = OutSampleRate;
  wave.Left.Redim(0);
  wave.Right.Redim(0);
  return wave;
}
