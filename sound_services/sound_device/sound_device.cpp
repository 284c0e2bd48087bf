// The one SDL output device of the process and the mix of its sources.
#include "sound_services/sound_device/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace sound_device {
namespace {

constexpr int kBufferFrames = 1024;

// What the caller threads share with the audio thread. `mutex` guards `sources` and `mix` and
// is held for the whole of every mix, so holding it (Lock) keeps the mix from running.
struct Device {
  std::mutex mutex;
  std::vector<MixSource*> sources;
  std::vector<int32_t> mix;  // the sum of one device buffer

  std::mutex open_mutex;     // serialises Open and Close
  SDL_AudioDeviceID id = 0;  // 0 while closed

  ~Device() { CloseDevice(); }

  // Stops the audio thread and closes the device; the caller holds open_mutex or is the end.
  void CloseDevice() {
    if (id == 0) return;
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    id = 0;
  }
};

// Made when the library loads, so it is destroyed after every object that was made later and
// may still detach itself from it when the process ends.
Device the_device;

Device& TheDevice() {
  return the_device;
}

void MixCallback(void*, Uint8* stream, int bytes) {
  Device& device = TheDevice();
  const int32_t frames = bytes / static_cast<int32_t>(kChannels * sizeof(int16_t));
  std::lock_guard lock(device.mutex);
  device.mix.assign(static_cast<std::size_t>(frames) * kChannels, 0);
  for (MixSource* source : device.sources) source->MixInto(device.mix.data(), frames);
  auto* out = reinterpret_cast<int16_t*>(stream);
  for (std::size_t i = 0; i < device.mix.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp(device.mix[i], -32768, 32767));
  }
}

}  // namespace

bool Open() {
  Device& device = TheDevice();
  std::lock_guard guard(device.open_mutex);
  if (device.id != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = MixCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the back end needs, the mix stays as it is.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard lock(device.mutex);
    device.mix.reserve(static_cast<std::size_t>(have.samples) * kChannels);
  }
  device.id = id;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void Close() {
  Device& device = TheDevice();
  std::lock_guard guard(device.open_mutex);
  device.CloseDevice();
}

bool IsOpen() {
  Device& device = TheDevice();
  std::lock_guard guard(device.open_mutex);
  return device.id != 0;
}

void Attach(MixSource* source) {
  Device& device = TheDevice();
  std::lock_guard lock(device.mutex);
  if (std::find(device.sources.begin(), device.sources.end(), source) == device.sources.end()) {
    device.sources.push_back(source);
  }
}

void Detach(MixSource* source) {
  Device& device = TheDevice();
  std::lock_guard lock(device.mutex);
  std::erase(device.sources, source);
}

std::unique_lock<std::mutex> Lock() {
  return std::unique_lock(TheDevice().mutex);
}

}  // namespace sound_device
