// The playing server's process-wide image and loop values.
#include "player_server/play_image_state.h"

#include "platform/numbers.h"

namespace playwick {

using namespace platform;

playback::ImageBytes PlayImage(0);
int32_t ImageFrames = 0;
int32_t ImageBits = 0;
int32_t ImageChannels = 0;
int32_t ImageRate = 0;
bool LoopPlay_ON = false;
int32_t LoopDelay = 0;

int32_t Image_DataBytes() {
  return CLng(ImageBits / 8.0 * ImageFrames * ImageChannels);
}

}  // namespace playwick
