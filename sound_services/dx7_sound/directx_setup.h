// The installed DirectX version as the programs ask for it, standing in on the sound device
// layer: a sound device that can be had is DirectX 7.
#pragma once

#include <cstdint>

namespace dx7_sound {

// The version value of DirectX 7 (major version 7 with the 0x40000 mark).
inline constexpr int32_t kDirectX7Version = 0x00040007;

// Fills Version (kDirectX7Version) and Revision (0) and returns 1 when the sound device opens;
// returns 0 and leaves both alone when no device can be had. A device opened only for the
// question is closed again.
int32_t DirectXSetupGetVersion(int32_t& Version, int32_t& Revision);

}  // namespace dx7_sound
