// The process's one sound output device, into which everything that plays is mixed.
//
// The device runs in one fixed format (16-bit signed samples, two channels, 44100 frames per
// second). Sources attach themselves and are called on the device's own audio thread to add
// their frames into the mix; the sum is clipped to 16 bits. The device is opened at the first
// Open and stays open until Close or the end of the process. SDL chooses the back end
// (SDL_AUDIODRIVER): "dummy" plays in real time into nothing, "disk" writes what would be heard
// to SDL_DISKAUDIOFILE.
#pragma once

#include <cstdint>
#include <mutex>

namespace sound_device {

constexpr int32_t kChannels = 2;
constexpr int32_t kSampleRate = 44100;

// Something that plays into the device.
class MixSource {
 public:
  virtual ~MixSource() = default;
  // Adds up to `frames` frames in the device's format to `mix` (kChannels values per frame,
  // interleaved). Runs on the audio thread with the device lock held: it must not block.
  virtual void MixInto(int32_t* mix, int32_t frames) = 0;
};

// Opens the device when it is not open yet; false when no device can be had.
bool Open();
// Closes the device, so a disk back end has written everything; a later Open opens it again.
// Attached sources stay attached.
void Close();
bool IsOpen();

// The source is mixed from the next device buffer on. The caller keeps it alive until Detach.
void Attach(MixSource* source);
// After Detach returns, the source is not being called and will not be called again.
void Detach(MixSource* source);

// Held while a source's state is changed from another thread: the mix never runs meanwhile.
// Keep it short; the device waits for it.
std::unique_lock<std::mutex> Lock();

}  // namespace sound_device
