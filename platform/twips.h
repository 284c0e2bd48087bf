// Twips, the unit in which the windows keep their sizes and places in the settings.
#pragma once

#include <cstdint>

namespace platform {

// The twips of a pixel on the screens the windows are laid out for.
inline constexpr int32_t kTwipsPerPixel = 15;

}  // namespace platform
