// Conversion of PCM bytes in any playable format to the device's format, fed from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>

namespace sound_device {

// A PCM format as the players give it.
struct PcmFormat {
  int32_t Channels = 2;  // 1 or 2
  int32_t SampleRate = 44100;
  int32_t Bits = 16;  // 8 (unsigned bytes) or 16 (signed, low byte first)

  int32_t BlockAlign() const { return Channels * (Bits / 8); }
  // What can be played: 1 or 2 channels, 8 or 16 bits, 100 to 200000 frames per second.
  bool Playable() const;
};

// Converts one run of PCM bytes, read from a caller's buffer at a cursor, into device frames.
// Owned and used under the device lock (the mix reads it on the audio thread).
class PcmStream {
 public:
  PcmStream() = default;
  ~PcmStream();
  PcmStream(const PcmStream&) = delete;
  PcmStream& operator=(const PcmStream&) = delete;

  // Data in `format`, played at `rate` frames per second (the format's own rate, or another to
  // play it faster or slower). Drops whatever was converted before. False when the stream
  // cannot be made.
  bool Reset(PcmFormat format, int32_t rate);
  // Drops what was converted but not yet taken, after the cursor jumped.
  void Clear();
  bool Ready() const { return stream_ != nullptr; }
  int32_t Rate() const { return rate_; }

  // Converts bytes from data[cursor..] as needed and adds up to `frames` device frames into
  // `mix`, moving the cursor on past the bytes converted. Returns the frames added: fewer than
  // asked only when the data has run out and every frame of it has been given.
  int32_t MixFrom(std::span<const uint8_t> data, std::size_t& cursor, int32_t* mix, int32_t frames);

 private:
  SDL_AudioStream* stream_ = nullptr;
  PcmFormat format_;
  int32_t rate_ = 0;
  bool flushed_ = false;
  std::vector<int16_t> scratch_;
};

}  // namespace sound_device
