// Reading the waveform colours.
#include "wave_core/wave_colour_settings.h"

#include <cmath>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace wavecore {

namespace {

BgrColor ReadColour(const std::string& ini_path, const char* key, BgrColor built_in) {
  const double value = std::nearbyint(Val(ReadIniFile("Color", key, "-1", ini_path)));
  if (!(value >= 0 && value <= 0xFFFFFF)) return built_in;
  return static_cast<BgrColor>(value);
}

}  // namespace

WaveColourSet ReadWaveColourSet(const std::string& ini_path, const WaveColourSet& built_in) {
  return {
      .WaveFormNormalColorL =
          ReadColour(ini_path, "WaveFormNormalColorL", built_in.WaveFormNormalColorL),
      .WaveFormNormalColorR =
          ReadColour(ini_path, "WaveFormNormalColorR", built_in.WaveFormNormalColorR),
      .CenterLineColor = ReadColour(ini_path, "CenterLineColor", built_in.CenterLineColor),
      .NormalBackColor = ReadColour(ini_path, "NormalBackColor", built_in.NormalBackColor),
      .SelectBackColor = ReadColour(ini_path, "SelectBackColor", built_in.SelectBackColor),
      .LineCursorColor = ReadColour(ini_path, "LineCursorColor", built_in.LineCursorColor),
      .PlayPosIndiColor = ReadColour(ini_path, "PlayPosIndiColor", built_in.PlayPosIndiColor),
  };
}

}  // namespace wavecore
