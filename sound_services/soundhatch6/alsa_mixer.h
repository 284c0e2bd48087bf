// The mixer back end on ALSA's simple-mixer interface: one mixer device per sound card.
//
// A card's recording destination is its capture side. When the card chooses its capture source
// with an enumerated control ("Input Source", "Capture Source"), that control's items are the
// sources and its value the selection; otherwise the sources are the elements with a capture
// switch, and the switch that is on marks the selected one. A source's volume is the capture
// volume of the element of that name. The speaker destination is the "Master" element with every
// other element that has a playback volume or switch as its sources; mute is the playback switch
// turned off. Volumes are scaled between each element's own range and 0..65535.
#pragma once

#include <memory>
#include <vector>

#include "sound_services/soundhatch6/mixer_backend.h"

namespace soundhatch6 {

class AlsaMixerSystem final : public MixerSystem {
 public:
  int32_t DeviceCount() override;
  std::unique_ptr<MixerDevice> OpenDevice(int32_t index) override;

 private:
  std::vector<int> cards_;  // ALSA card numbers, found by DeviceCount
};

}  // namespace soundhatch6
