// The DirectX version question on the sound device layer.
#include "sound_services/dx7_sound/directx_setup.h"

#include "sound_services/sound_device/sound_device.h"

namespace dx7_sound {

int32_t DirectXSetupGetVersion(int32_t& Version, int32_t& Revision) {
  const bool was_open = sound_device::IsOpen();
  if (!sound_device::Open()) return 0;
  if (!was_open) sound_device::Close();
  Version = kDirectX7Version;
  Revision = 0;
  return 1;
}

}  // namespace dx7_sound
