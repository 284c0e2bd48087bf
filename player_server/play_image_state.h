// What every PlayDllClass of the process shares, and what its players read: the last built
// image, its format, and the two loop values.
#pragma once

#include <cstdint>

#include "playback/play_image.h"

namespace playwick {

// Bytes 1..N of the last built RIFF WAVE image; one zero byte at position 0 before the first.
extern playback::ImageBytes PlayImage;
extern int32_t ImageFrames;    // frames of sound in the image, silence included
extern int32_t ImageBits;      // 8 or 16; 0 before the first image
extern int32_t ImageChannels;  // 1 or 2
extern int32_t ImageRate;      // samples per second
extern bool LoopPlay_ON;       // looping allowed at all; read at each play
extern int32_t LoopDelay;      // milliseconds of silence after the wave in every image built

// The image's data block: ImageBits / 8 x ImageFrames x ImageChannels bytes from byte 45.
int32_t Image_DataBytes();

}  // namespace playwick
