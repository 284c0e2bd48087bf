// Reading the waveform colours.
#include "wave_core/wave_colour_settings.h"

#include "wave_core/color_setting.h"

namespace wavecore {

// Each key falls back on its own: one missing or out-of-range value takes that field's colour from
// built_in and leaves the other six as read.
WaveColourSet ReadWaveColourSet(const std::string& ini_path, const WaveColourSet& built_in) {
  // The initialisers must follow the order in which WaveColourSet declares its fields; a field
  // left out here would be 0, not its built_in colour.
  return {
      .WaveFormNormalColorL =
          ReadColorSetting(ini_path, "WaveFormNormalColorL", built_in.WaveFormNormalColorL),
      .WaveFormNormalColorR =
          ReadColorSetting(ini_path, "WaveFormNormalColorR", built_in.WaveFormNormalColorR),
      .CenterLineColor = ReadColorSetting(ini_path, "CenterLineColor", built_in.CenterLineColor),
      .NormalBackColor = ReadColorSetting(ini_path, "NormalBackColor", built_in.NormalBackColor),
      .SelectBackColor = ReadColorSetting(ini_path, "SelectBackColor", built_in.SelectBackColor),
      .LineCursorColor = ReadColorSetting(ini_path, "LineCursorColor", built_in.LineCursorColor),
      .PlayPosIndiColor = ReadColorSetting(ini_path, "PlayPosIndiColor", built_in.PlayPosIndiColor),
  };
}

}  // namespace wavecore
