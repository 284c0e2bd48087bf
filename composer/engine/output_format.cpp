// The composer's output format.
#include "composer/engine/output_format.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/ini_file.h"
#include "platform/text.h"
#include "wave_core/wave_convert.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pack.h"

namespace songloom {

int32_t OutBits = 16;
int32_t OutChannels = 2;
int32_t OutSampleRate = 44100;

namespace {

// The setting's number when it is one of the allowed values, else the default.
int32_t ReadChoice(const char* key, int32_t default_value, std::initializer_list<int32_t> allowed) {
  // Kept as a double so the comparison is exact: a setting of 22050.5 matches nothing and gives
  // the default instead of being cut to 22050. Text that does not start with a number reads as 0,
  // which is in none of the lists.
  const double value = Val(ReadAppIni("Wave File Format", key, std::to_string(default_value)));
  const auto match = std::find(allowed.begin(), allowed.end(), value);
  // Returns the list's own integer, so the double is never converted, however large it is.
  return match != allowed.end() ? *match : default_value;
}

}  // namespace

void OutputFormat_ReadSettings() {
  // The key must keep this spelling, or a stored channel setting would no longer be found and 2
  // would be used.
  OutChannels = ReadChoice("Channal", 2, {1, 2});
  OutSampleRate = ReadChoice("Sample Rate", 44100, {11025, 22050, 44100});
  OutBits = ReadChoice("Sample Size", 16, {8, 16});
}

// Reads the three settings at each call, so a change applies from the next wave made.
WaveFormat OutputFormat() {
  return {.Bits = OutBits, .Channels = OutChannels, .SampleRate = OutSampleRate};
}

WaveType Wave_NewEmpty() {
  return wavecore::Wave_NewEmpty(OutputFormat());
}

// The rate and size are references that can be written to, so callers pass variables of their own,
// as note preparation does, not OutSampleRate and OutBits themselves.
WaveType Wave_ConvertFormat(const WaveType& wave, int32_t& sample_rate, int32_t& bits,
                            RenderBudget* budget) {
  return wavecore::Wave_ConvertFormat(wave, sample_rate, bits, OutputFormat(), budget);
}

void Wave_MixRefs(const WaveRefs& waves, const NumberedArray<WavePlaceType>& places, int32_t volume,
                  int32_t side, int32_t trim_height, WaveType& out, RenderBudget* budget) {
  wavecore::Wave_MixRefs(waves, places, volume, side, trim_height, out, OutputFormat(),
                         MixChannelRule::FromWaves, budget);
}

WaveType Wave_FromLongLst(const LongLst& list) {
  return wavecore::Wave_FromLongLst(list, OutputFormat());
}

WaveType Wave_FromValues(const int32_t* values, int64_t last) {
  return wavecore::Wave_FromValues(values, last, OutputFormat());
}

WaveType Wave_LoadDefault() {
  return wavecore::Wave_LoadDefault(OutputFormat());
}

WaveType Wave_MakeDefault() {
  return wavecore::Wave_MakeDefault(OutputFormat());
}

}  // namespace songloom
