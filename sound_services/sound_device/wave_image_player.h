// The system's sound player: plays a RIFF WAVE image from memory on the device.
//
// One such sound at a time for the process: a new one replaces the one before. The call
// returns at once and the sound plays on; the player keeps its own copy of the samples, so the
// caller may drop or change the image meanwhile.
#pragma once

#include <cstdint>
#include <span>

namespace sound_device {

// Starts the image (a PCM WAVE in a format the device can play), over and over when `loop`.
// False when the image is no such WAVE or no device can be had; nothing plays then.
bool PlayWaveImage(std::span<const uint8_t> image, bool loop);
// Stops the sound that PlayWaveImage started, if any is still playing.
void StopWaveImage();
// True while a sound that PlayWaveImage started is still playing.
bool WaveImagePlaying();

}  // namespace sound_device
