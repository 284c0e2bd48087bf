// Conversion of PCM bytes to the device's format through an SDL audio stream.
#include "sound_services/sound_device/pcm_stream.h"

#include <algorithm>

#include "sound_services/sound_device/sound_device.h"

namespace sound_device {
namespace {

constexpr int32_t kChunkFrames = 1024;  // device frames taken from the stream at a time
constexpr int32_t kPutFrames = 256;     // source frames put into the stream at a time

}  // namespace

bool PcmFormat::Playable() const {
  return (Channels == 1 || Channels == 2) && (Bits == 8 || Bits == 16) && SampleRate >= 100 &&
         SampleRate <= 200000;
}

PcmStream::~PcmStream() {
  if (stream_) SDL_FreeAudioStream(stream_);
}

bool PcmStream::Reset(PcmFormat format, int32_t rate) {
  if (stream_) SDL_FreeAudioStream(stream_);
  stream_ = nullptr;
  format_ = format;
  rate_ = rate;
  flushed_ = false;
  if (!format.Playable() || rate <= 0) return false;
  stream_ = SDL_NewAudioStream(format.Bits == 8 ? AUDIO_U8 : AUDIO_S16LSB,
                               static_cast<Uint8>(format.Channels), rate, AUDIO_S16SYS, kChannels,
                               kSampleRate);
  scratch_.resize(static_cast<std::size_t>(kChunkFrames) * kChannels);
  return stream_ != nullptr;
}

void PcmStream::Clear() {
  if (stream_) SDL_AudioStreamClear(stream_);
  flushed_ = false;
}

int32_t PcmStream::MixFrom(std::span<const uint8_t> data, std::size_t& cursor, int32_t* mix,
                           int32_t frames) {
  if (!stream_) return 0;
  const std::size_t block = static_cast<std::size_t>(format_.BlockAlign());
  constexpr int kDeviceFrameBytes = kChannels * sizeof(int16_t);
  int32_t done = 0;
  while (done < frames) {
    const int32_t want = std::min(frames - done, kChunkFrames);
    const int want_bytes = want * kDeviceFrameBytes;
    while (SDL_AudioStreamAvailable(stream_) < want_bytes) {
      // Only whole frames go in; a partial frame at the end of the data is never heard.
      const std::size_t left = cursor < data.size() ? data.size() - cursor : 0;
      const std::size_t put = std::min(left / block, std::size_t{kPutFrames}) * block;
      if (put > 0) {
        if (SDL_AudioStreamPut(stream_, data.data() + cursor, static_cast<int>(put)) != 0) {
          cursor = data.size();
          continue;
        }
        cursor += put;
        flushed_ = false;
      } else if (!flushed_) {
        cursor = data.size();
        SDL_AudioStreamFlush(stream_);
        flushed_ = true;
      } else {
        break;
      }
    }
    const int got = SDL_AudioStreamGet(stream_, scratch_.data(), want_bytes);
    if (got <= 0) break;
    const int values = got / static_cast<int>(sizeof(int16_t));
    int32_t* out = mix + static_cast<std::size_t>(done) * kChannels;
    for (int i = 0; i < values; ++i) out[i] += scratch_[i];
    done += got / kDeviceFrameBytes;
  }
  return done;
}

}  // namespace sound_device
