// The system-sound player of the playing server on the sound device layer.
#include "player_server/play_api_class.h"

#include <exception>
#include <span>

#include "player_server/play_image_state.h"
#include "sound_services/sound_device/wave_image_player.h"

namespace playwick {

PlayApiClass::~PlayApiClass() {
  StopPlay();
}

bool PlayApiClass::PlayMe(bool) {
  try {
    const std::span<const uint8_t> image(PlayImage.data() + 1,
                                         static_cast<std::size_t>(PlayImage.Upper()));
    if (sound_device::PlayWaveImage(image, LoopPlay_ON)) {
      events_.MsgBoxOb("S2", "Playing");
      return true;
    }
  } catch (const std::exception&) {
    // Reported below as any other sound that did not start.
  }
  events_.MsgBoxOb("S2", "Play Failed");
  return false;
}

bool PlayApiClass::StopPlay() {
  sound_device::StopWaveImage();
  return true;
}

}  // namespace playwick
