// The system sound player on the sound device layer.
#include "playback/play_api.h"

#include <exception>
#include <span>

#include "playback/play_image.h"
#include "sound_services/sound_device/wave_image_player.h"

namespace playback {

// Plays the held image on the sound device and reports each start, failure and stop to the
// observer, with an exception from the device counting as a failed start.
PlayApiClass::PlayApiClass(PlayMessageObserver& events, PlayLoopSource loop)
    : events_(events), loop_(std::move(loop)) {}

// StopPlay raises "Stopped", so the observer must still be alive here.
PlayApiClass::~PlayApiClass() {
  StopPlay();
}

bool PlayApiClass::PlayMe(bool) {
  try {
    // The samples of the image start at element 1, hence the skipped first byte and Upper() as the
    // length.
    if (PlayImage_Held() &&
        sound_device::PlayWaveImage(
            std::span<const uint8_t>(PlayImage.data() + 1,
                                     static_cast<std::size_t>(PlayImage.Upper())),
            loop_.LoopPlayOn())) {
      events_.MsgBoxOb("S2", "Played");
      return true;
    }
  } catch (const std::exception&) {
    // Reported below as any other failed start.
  }
  events_.MsgBoxOb("S2", "Play Failed");
  return false;
}

bool PlayApiClass::StopPlay() {
  sound_device::StopWaveImage();
  events_.MsgBoxOb("S2", "Stopped");
  return true;
}

}  // namespace playback
