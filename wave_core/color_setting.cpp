// Reading one waveform colour from a settings file.
#include "wave_core/color_setting.h"

#include <cmath>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace wavecore {

BgrColor ReadColorSetting(const std::string& ini_path, const std::string& key, BgrColor built_in) {
  const double value = std::nearbyint(Val(ReadIniFile("Color", key, "-1", ini_path)));
  if (!(value >= 0 && value <= 0xFFFFFF)) return built_in;
  return static_cast<BgrColor>(value);
}

}  // namespace wavecore
