// The companion recording library on SDL2's capture devices, in queue mode: the device's thread
// (SDL's) queues what it records and the caller's polls take it from the queue.
#include "companions/soundhatch3/soundhatch3.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define SOUNDHATCH3_EXPORT __attribute__((visibility("default")))

namespace {

enum CaptureState : int32_t { kNotStarted = 0, kDone = 1, kRecording = 2 };

// The one capture of the process.
struct Capture {
  bool sound_started = false;  // Service05 took a reference on SDL's audio subsystem
  SDL_AudioDeviceID device = 0;
  int32_t channels = 0;
  int32_t sample_rate = 0;
  std::FILE* left = nullptr;
  std::FILE* right = nullptr;
  CaptureState state = kNotStarted;
  int64_t frames = 0;  // recorded into the files so far
  int32_t left_peak = 0;
  int32_t right_peak = 0;
  std::vector<int16_t> queued;  // reused between polls
  std::vector<int16_t> channel;
};

Capture capture;

void CloseFiles() {
  for (std::FILE** file : {&capture.left, &capture.right}) {
    if (*file) std::fclose(*file);
    *file = nullptr;
  }
}

// Writes channel c of the frames in capture.queued to file, and notes its peak.
bool WriteChannel(int32_t c, int64_t frames, std::FILE* file, int32_t& peak) {
  capture.channel.resize(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) {
    const int16_t s = capture.queued[static_cast<size_t>(i * capture.channels + c)];
    capture.channel[static_cast<size_t>(i)] = s;
    peak = std::max(peak, std::min(32767, std::abs(int32_t{s})));
  }
  // The files hold little-endian samples, as this machine does.
  return std::fwrite(capture.channel.data(), 2, capture.channel.size(), file) ==
         capture.channel.size();
}

// Moves everything the device has queued into the files.
void TakeQueued() {
  if (capture.state != kRecording) return;
  const Uint32 bytes = SDL_GetQueuedAudioSize(capture.device);
  const int64_t frames = bytes / (2 * capture.channels);
  if (frames == 0) return;
  capture.queued.resize(static_cast<size_t>(frames * capture.channels));
  const Uint32 got = SDL_DequeueAudio(capture.device, capture.queued.data(),
                                      static_cast<Uint32>(frames * capture.channels * 2));
  const int64_t taken = got / (2 * capture.channels);
  WriteChannel(0, taken, capture.left, capture.left_peak);
  if (capture.channels == 2) WriteChannel(1, taken, capture.right, capture.right_peak);
  capture.frames += taken;
}

void Stop() {
  if (capture.state != kRecording) return;
  SDL_PauseAudioDevice(capture.device, 1);
  TakeQueued();
  CloseFiles();
  capture.state = kDone;
}

}  // namespace

extern "C" {

SOUNDHATCH3_EXPORT int32_t Service05(void) {
  if (!capture.sound_started) capture.sound_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return 1;
}

SOUNDHATCH3_EXPORT int32_t Service02(int32_t, int32_t channels, int32_t sample_rate, int32_t bits,
                                     int32_t buffer_bytes) {
  if (!capture.sound_started || capture.device != 0) return 0;
  if (bits != 16 || (channels != 1 && channels != 2) || sample_rate < 1 || buffer_bytes < 1) {
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = sample_rate;
  want.format = AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(channels);
  // Device buffers of about a tenth of what may wait between polls.
  want.samples = 512;
  while (want.samples < 8192 && want.samples * channels * 2 * 10 < buffer_bytes) want.samples *= 2;
  capture.device = SDL_OpenAudioDevice(nullptr, 1, &want, nullptr, 0);
  if (capture.device == 0) return 0;
  capture.channels = channels;
  capture.sample_rate = sample_rate;
  return 1;
}

SOUNDHATCH3_EXPORT int32_t Service04(void) {
  return capture.device != 0 ? 1 : 0;
}

SOUNDHATCH3_EXPORT int32_t Service09(const char* left_path, const char* right_path) {
  if (capture.device == 0 || !left_path || !right_path) return 0;
  Stop();
  capture.left = std::fopen(left_path, "wb");
  capture.right = std::fopen(right_path, "wb");
  if (!capture.left || !capture.right) {
    CloseFiles();
    return 0;
  }
  SDL_ClearQueuedAudio(capture.device);
  capture.frames = 0;
  capture.left_peak = capture.right_peak = 0;
  capture.state = kRecording;
  SDL_PauseAudioDevice(capture.device, 0);
  return 1;
}

SOUNDHATCH3_EXPORT int32_t Service01(int32_t* state, int32_t* mark, int32_t* unused,
                                     int32_t* blocks) {
  TakeQueued();
  const int64_t block = std::max(1, capture.sample_rate / 5);
  if (state) *state = capture.state;
  if (mark) *mark = static_cast<int32_t>(capture.frames & 0x7fffffff);
  if (unused) *unused = 0;
  if (blocks) *blocks = static_cast<int32_t>(capture.frames / block);
  return 1;
}

SOUNDHATCH3_EXPORT int32_t Service07(int16_t* left_peak, int16_t* right_peak) {
  if (left_peak) *left_peak = static_cast<int16_t>(capture.left_peak);
  if (right_peak) *right_peak = static_cast<int16_t>(capture.right_peak);
  capture.left_peak = capture.right_peak = 0;
  return 1;
}

SOUNDHATCH3_EXPORT int32_t Service10(void) {
  Stop();
  return 1;
}

SOUNDHATCH3_EXPORT int32_t Service03(void) {
  Stop();
  if (capture.device != 0) SDL_CloseAudioDevice(capture.device);
  capture.device = 0;
  if (capture.sound_started) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // When nothing else in the process uses SDL, let it free what it keeps, so unloading this
    // library leaves nothing behind.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  capture.sound_started = false;
  capture.state = kNotStarted;
  return 1;
}
}
