// Reading one waveform colour from a settings file.
#include "wave_core/color_setting.h"

#include <cmath>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace wavecore {

using namespace platform;

int32_t ReadColorSetting(const std::string& ini_path, const std::string& key, int32_t built_in) {
  const double value = std::nearbyint(Val(ReadIniFile("Color", key, "-1", ini_path)));
  if (!(value >= 0 && value <= 0xFFFFFF)) return built_in;
  return static_cast<int32_t>(value);
}

}  // namespace wavecore
